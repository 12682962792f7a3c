/*
 * Writes the program's messages to the console, passes the game's debug lines to SDL's log and
 * answers device requests through SDL or with a log line.
 */
#include "platform/desktop/device.h"

#include <SDL.h>

#include <utility>

namespace platform::desktop {

void ConsoleLog::line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fputc('\n', out_);
  // Flushed per line, so messages appear at once even when the output is a pipe or a file.
  std::fflush(out_);
}

void GameDebugLog::line(std::string_view text) {
  // A string_view need not end in a null character, so its length is passed as the precision.
  SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%.*s", static_cast<int>(text.size()), text.data());
}

namespace {
void sdlLogLine(void*, int category, SDL_LogPriority, const char* message) {
  if (category != SDL_LOG_CATEGORY_APPLICATION) return;
  std::fprintf(stderr, "%s\n", message);
}
}  // namespace

void quietSdlLog() { SDL_LogSetOutputFunction(&sdlLogLine, nullptr); }

// now_ is declared before gen_ and so is initialised first; the generator's seed calls it.
DesktopDevice::DesktopDevice(std::function<double()> nowMs, Log& log, std::string appId)
    : now_(std::move(nowMs)),
      log_(log),
      appId_(std::move(appId)),
      gen_(static_cast<std::uint64_t>(now_())) {}

std::string DesktopDevice::maker() const { return SDL_GetPlatform(); }

double DesktopDevice::uniform() { return unitInterval(gen_()); }

void DesktopDevice::requestPermissions() {
  log_.line("permissions: the desktop asks for none");
}

void DesktopDevice::activateAnalytics() {
  log_.line("analytics: activated (nothing is sent from the desktop)");
}

void DesktopDevice::openUrl(std::string_view url, std::string_view) {
  // SDL needs a null-terminated string, which this copy provides.
  const std::string u(url);
  if (SDL_OpenURL(u.c_str()) != 0)
    log_.line("browser: cannot open " + u + " (" + SDL_GetError() + ")");
  else
    log_.line("browser: opened " + u);
}

}  // namespace platform::desktop
