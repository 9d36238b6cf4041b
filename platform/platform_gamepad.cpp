#include "platform/platform_gamepad.h"

#include <SDL2/SDL.h>

#include <map>
#include <string>

#include "platform/platform.h"
#include "platform/platform_gamepad_events.h"
#include "platform/platform_input.h"
#include "platform/platform_log.h"

namespace {

struct TOpenPad {
  SDL_GameController* Controller = nullptr;
  std::string Name;
  uint32_t Kind = kPadKindOther;
  bool Virtual = false;
};

bool g_started = false;
std::map<SDL_JoystickID, TOpenPad> g_pads;
// The pad that gave the latest input: unplugging it pauses a running round.
SDL_JoystickID g_in_use = -1;
SDL_Joystick* g_virtual = nullptr;
int g_virtual_index = -1;

uint32_t KindOf(SDL_GameController* controller) {
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return kPadKindXbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return kPadKindPlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return kPadKindNintendo;
    default:
      return kPadKindOther;
  }
}

// SDL's buttons and axes in the numbering of platform_input.h; -1 for those the game leaves.
int ButtonNumber(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return kPadButtonA;
    case SDL_CONTROLLER_BUTTON_B:
      return kPadButtonB;
    case SDL_CONTROLLER_BUTTON_X:
      return kPadButtonX;
    case SDL_CONTROLLER_BUTTON_Y:
      return kPadButtonY;
    case SDL_CONTROLLER_BUTTON_BACK:
      return kPadButtonBack;
    case SDL_CONTROLLER_BUTTON_START:
      return kPadButtonStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return kPadButtonLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return kPadButtonRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kPadButtonDpUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kPadButtonDpDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kPadButtonDpLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kPadButtonDpRight;
    default:
      return -1;
  }
}

constexpr SDL_GameControllerButton kSdlButtons[kPadButtonCount] = {SDL_CONTROLLER_BUTTON_A,
                                                                   SDL_CONTROLLER_BUTTON_B,
                                                                   SDL_CONTROLLER_BUTTON_X,
                                                                   SDL_CONTROLLER_BUTTON_Y,
                                                                   SDL_CONTROLLER_BUTTON_BACK,
                                                                   SDL_CONTROLLER_BUTTON_START,
                                                                   SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                                   SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                                   SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                                   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                                   SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                                   SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr SDL_GameControllerAxis kSdlAxes[kPadAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

void Open(int deviceIndex, bool scripted, std::deque<TWindowMessage>& out) {
  const bool isVirtual = SDL_JoystickIsVirtual(deviceIndex) == SDL_TRUE;
  if (scripted && !isVirtual) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    PlatformLog(std::string("Game controller could not be opened: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (g_pads.count(id)) {
    SDL_GameControllerClose(controller);  // already open: SDL closes on the last close only
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  TOpenPad pad{controller, name ? name : "unnamed pad", KindOf(controller), isVirtual};
  PlatformLog("Game controller added: " + pad.Name);
  out.push_back(MakeWindowMessage(kMsgPadAdded, pad.Kind));
  g_pads[id] = pad;
}

void Close(SDL_JoystickID id, std::deque<TWindowMessage>& out) {
  auto it = g_pads.find(id);
  if (it == g_pads.end()) return;
  PlatformLog("Game controller removed: " + it->second.Name);
  SDL_GameControllerClose(it->second.Controller);
  g_pads.erase(it);
  if (id == g_in_use) {
    g_in_use = -1;
    out.push_back(MakeWindowMessage(kMsgPadRemoved));
  }
}

// A pad gave input: it becomes the pad in use, and the game learns its kind when it changed.
void Used(SDL_JoystickID id, std::deque<TWindowMessage>& out) {
  if (id == g_in_use) return;
  g_in_use = id;
  out.push_back(MakeWindowMessage(kMsgPadAdded, g_pads[id].Kind));
}

}  // namespace

bool platform_detail::TranslatePadEvent(const SDL_Event& e, std::deque<TWindowMessage>& out, bool scripted) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which, scripted, out);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which, out);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!g_pads.count(e.cbutton.which)) return true;
      const int button = ButtonNumber(e.cbutton.button);
      if (button < 0) return true;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (down) Used(e.cbutton.which, out);
      out.push_back(MakeWindowMessage(kMsgPadButton, static_cast<uint32_t>(button), down ? 1 : 0));
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (!g_pads.count(e.caxis.which) || e.caxis.axis >= kPadAxisCount) return true;
      // Axes come in SDL's order, which platform_input.h follows.
      if (e.caxis.value > 8000 || e.caxis.value < -8000) Used(e.caxis.which, out);
      out.push_back(MakeWindowMessage(kMsgPadAxis, e.caxis.axis, e.caxis.value));
      return true;
    }
    default:
      return false;
  }
}

bool PlatformGamepadsInit(const std::string& mappingFile) {
  if (g_started) return true;
  // The game's actions follow the buttons' places (south confirms), whatever a pad prints on
  // them; the hints on screen name the printed labels.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // SDL drops a pad's presses while no window of ours has the keyboard focus. A scripted run
  // gets its focus from the script, not from the X server (which may give it late or never on
  // a virtual display), so there the virtual pad's presses must always count.
  if (PlatformUnderHarness()) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    PlatformLog(std::string("Game controllers unavailable: ") + SDL_GetError());
    return false;
  }
  g_started = true;
  SDL_RWops* probe = mappingFile.empty() ? nullptr : SDL_RWFromFile(mappingFile.c_str(), "rb");
  if (probe) {
    SDL_RWclose(probe);
    const int added = SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
    if (added < 0) {
      PlatformLog("Game controller mappings not read from " + mappingFile + ": " + SDL_GetError());
    } else {
      PlatformLog("Game controller mappings read from " + mappingFile + ": " + std::to_string(added));
    }
  }
  return true;
}

void PlatformGamepadsQuit() {
  if (!g_started) return;
  PlatformVirtualPadDisconnect();
  for (auto& [id, pad] : g_pads) SDL_GameControllerClose(pad.Controller);
  g_pads.clear();
  g_in_use = -1;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  g_started = false;
}

namespace {

// SDL reads a virtual pad that carries a known maker's numbers through that real pad's built-in
// layout (the Xbox 360 pad's puts its d-pad on a hat, its Start on another button), so some of
// the presses set would never arrive. A mapping of the pad's own id, which SDL prefers to the
// built-in ones, reads every button and axis as the one it was set as; the kind SDL tells from
// the maker's numbers stays.
void MapVirtualPadAsSet(int deviceIndex, const char* name) {
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
  std::string mapping = std::string(guid) + "," + name + ",";
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    const char* word = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    if (word) mapping += std::string(word) + ":b" + std::to_string(button) + ",";
  }
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
    const char* word = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    if (word) mapping += std::string(word) + ":a" + std::to_string(axis) + ",";
  }
  if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) {
    PlatformLog(std::string("Virtual pad mapping refused: ") + SDL_GetError());
  }
}

}  // namespace

bool PlatformVirtualPadConnect(uint32_t kind) {
  if (!g_started || g_virtual) return false;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  // The makers' numbers of well-known pads, so SDL tells the kind as it would for the real one.
  switch (kind) {
    case kPadKindPlayStation:
      desc.vendor_id = 0x054c;  // Sony DualShock 4
      desc.product_id = 0x09cc;
      desc.name = "Virtual PlayStation pad";
      break;
    case kPadKindNintendo:
      desc.vendor_id = 0x057e;  // Nintendo Switch Pro Controller
      desc.product_id = 0x2009;
      desc.name = "Virtual Nintendo pad";
      break;
    default:
      desc.vendor_id = 0x045e;  // Microsoft Xbox 360 pad
      desc.product_id = 0x028e;
      desc.name = "Virtual Xbox pad";
      break;
  }
  g_virtual_index = SDL_JoystickAttachVirtualEx(&desc);
  if (g_virtual_index < 0) {
    PlatformLog(std::string("Virtual pad refused: ") + SDL_GetError());
    return false;
  }
  MapVirtualPadAsSet(g_virtual_index, desc.name);
  g_virtual = SDL_JoystickOpen(g_virtual_index);
  if (!g_virtual) {
    SDL_JoystickDetachVirtual(g_virtual_index);
    g_virtual_index = -1;
    return false;
  }
  // Triggers rest at their low end.
  SDL_JoystickSetVirtualAxis(g_virtual, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(g_virtual, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  return true;
}

void PlatformVirtualPadDisconnect() {
  if (!g_virtual) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(g_virtual);
  SDL_JoystickClose(g_virtual);
  g_virtual = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  g_virtual_index = -1;
}

void PlatformVirtualPadButton(uint32_t button, bool down) {
  if (!g_virtual || button >= kPadButtonCount) return;
  SDL_JoystickSetVirtualButton(g_virtual, kSdlButtons[button], down ? SDL_PRESSED : SDL_RELEASED);
}

void PlatformVirtualPadAxis(uint32_t axis, float value) {
  if (!g_virtual || axis >= kPadAxisCount) return;
  const bool trigger = axis == kPadAxisLeftTrigger || axis == kPadAxisRightTrigger;
  // A trigger's virtual axis spans the whole range for its 0..1.
  const float raw = trigger ? -32768.0f + value * 65535.0f : value * 32767.0f;
  SDL_JoystickSetVirtualAxis(g_virtual, kSdlAxes[axis],
                             static_cast<Sint16>(raw < -32768.0f  ? -32768.0f
                                                 : raw > 32767.0f ? 32767.0f
                                                                  : raw));
}
