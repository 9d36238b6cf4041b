// The display-mode chooser, a module of its own that "bramblefold -cr" loads. It asks the
// player, in two small dialogs, for one of the display's real modes and for full screen or a
// window. The four values come in with the current settings and go back changed when the
// player confirms; false when the player cancels (or nobody can be asked).
//
// Automated runs never see a dialog: BF_CRMODULE_ANSWER gives the answer ("WIDTHxHEIGHTxBITS:F"
// with F 1 for full screen, e.g. "800x600x32:1", or "cancel"), and under the game's test
// harness (BF_HARNESS set) without an answer the chooser cancels.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Mode {
  int width = 0;
  int height = 0;
  int bits = 0;
};

constexpr int kMaxModeButtons = 8;
constexpr int kCancel = -1;

bool ParseAnswer(const char* text, uint16_t* width, uint16_t* height, uint16_t* fullScreen, uint16_t* bits) {
  unsigned w = 0, h = 0, b = 0, f = 0;
  char tail = 0;
  if (std::sscanf(text, "%ux%ux%u:%u%c", &w, &h, &b, &f, &tail) != 4 || w == 0 || h == 0 || w > 65535 ||
      h > 65535 || b > 65535 || f > 1) {
    return false;
  }
  *width = static_cast<uint16_t>(w);
  *height = static_cast<uint16_t>(h);
  *bits = static_cast<uint16_t>(b);
  *fullScreen = static_cast<uint16_t>(f);
  return true;
}

// The display's modes, one per size (largest first), with its colour depth.
std::vector<Mode> DisplayModes() {
  std::vector<Mode> modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    const Mode m{mode.w, mode.h, static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8};
    const bool seen = std::any_of(modes.begin(), modes.end(),
                                  [&](const Mode& x) { return x.width == m.width && x.height == m.height; });
    if (!seen) modes.push_back(m);
  }
  return modes;
}

// Shows a box of buttons; the index of the chosen one, or kCancel.
int Ask(const char* title, const std::string& text, const std::vector<std::string>& labels) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (size_t i = 0; i < labels.size(); ++i) {
    buttons.push_back({0, static_cast<int>(i), labels[i].c_str()});
  }
  buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"});
  if (!buttons.empty()) buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.title = title;
  data.message = text.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int chosen = kCancel;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) return kCancel;
  return chosen;
}

bool AskPlayer(uint16_t* width, uint16_t* height, uint16_t* fullScreen, uint16_t* bits) {
  std::vector<Mode> modes = DisplayModes();
  if (modes.empty()) return false;
  if (modes.size() > kMaxModeButtons) modes.resize(kMaxModeButtons);

  std::vector<std::string> labels;
  for (const Mode& m : modes) labels.push_back(std::to_string(m.width) + " x " + std::to_string(m.height));
  const std::string current = "Now: " + std::to_string(*width) + " x " + std::to_string(*height) +
                              (*fullScreen ? ", full screen" : ", in a window") +
                              ".\nChoose the screen size:";
  const int size = Ask("Bramblefold display", current, labels);
  if (size == kCancel) return false;

  const int kind = Ask("Bramblefold display", "Play in a window or full screen?", {"Window", "Full screen"});
  if (kind == kCancel) return false;

  const Mode& chosen = modes[static_cast<size_t>(size)];
  *width = static_cast<uint16_t>(chosen.width);
  *height = static_cast<uint16_t>(chosen.height);
  *bits = static_cast<uint16_t>(chosen.bits);
  *fullScreen = kind == 1 ? 1 : 0;
  return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool GENUserSelectWindowMode(uint16_t* width,
                                                                               uint16_t* height,
                                                                               uint16_t* fullScreen,
                                                                               uint16_t* bitsPerPixel) {
  if (!width || !height || !fullScreen || !bitsPerPixel) return false;
  if (const char* answer = std::getenv("BF_CRMODULE_ANSWER")) {
    return ParseAnswer(answer, width, height, fullScreen, bitsPerPixel);
  }
  if (std::getenv("BF_HARNESS")) return false;  // nobody is there to answer

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const bool chosen = AskPlayer(width, height, fullScreen, bitsPerPixel);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return chosen;
}
