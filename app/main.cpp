// tapdoor: the game in a window.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/program.h"
#include "platform/desktop/device.h"

#ifndef TAPDOOR_VERSION
#define TAPDOOR_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  // Past a file-size limit a write fails with EFBIG instead of ending the
  // process: the save store then says it cannot save and the game goes on.
  std::signal(SIGXFSZ, SIG_IGN);
  const app::Parsed parsed = app::parseArgs(argc, argv);
  switch (parsed.what) {
    case app::Parsed::What::Help:
      std::fputs(app::usage().c_str(), stdout);
      return 0;
    case app::Parsed::What::Version:
      std::puts("tapdoor " TAPDOOR_VERSION);
      return 0;
    case app::Parsed::What::Bad:
      std::fprintf(stderr, "tapdoor: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
      return 2;
    case app::Parsed::What::Run:
      break;
  }
  const app::Options& opt = parsed.options;
  platform::desktop::ConsoleLog log;
  for (const std::string& note : parsed.notes) log.line("tapdoor: " + note);

  app::Settings settings;
  std::vector<std::string> messages;
  if (opt.settingsFile) {
    app::readSettingsFile(*opt.settingsFile, settings, messages);
  } else {
    const std::string path = app::defaultSettingsPath();
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec))
      app::readSettingsFile(path, settings, messages);
  }
  for (const std::string& m : messages) log.line(m);

  return app::runProgram(settings, opt, log);
}
