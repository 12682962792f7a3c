// placeholder until the driver lands
namespace testing_placeholder {}
