// The message queue of the game window: SDL events become window messages in the order they
// happened; the quit request and the harness's commands are appended after whatever the system
// has already queued, so nothing overtakes an earlier event.
#include <deque>
#include <map>

#include "platform/platform.h"
#include "platform/platform_gamepad_events.h"
#include "platform/platform_input.h"
#include "platform/platform_internal.h"
#include "platform/platform_log.h"

using namespace platform_detail;

namespace {

std::deque<TWindowMessage> g_queue;
int g_quit_requests = 0;

// Messages waiting for their delivery time; the timer thread only sends their number.
std::mutex g_delayed_mutex;
std::map<int, std::vector<TWindowMessage>> g_delayed;
bool g_scripted = false;
std::map<int, SDL_TimerID> g_delayed_timers;
int g_next_delayed = 1;

// Latin-1 codes of the characters of a UTF-8 text; characters outside Latin-1 are dropped.
void AppendLatin1(const char* text, std::deque<TWindowMessage>& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t code = 0;
    int extra = 0;
    if (*p < 0x80) {
      code = *p;
    } else if ((*p & 0xE0) == 0xC0) {
      code = *p & 0x1F, extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      code = *p & 0x0F, extra = 2;
    } else if ((*p & 0xF8) == 0xF0) {
      code = *p & 0x07, extra = 3;
    } else {
      ++p;  // a stray continuation byte
      continue;
    }
    ++p;
    bool valid = true;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (*p & 0x3F);
    }
    if (valid && code > 0 && code <= 0xFF) out.push_back(MakeWindowMessage(kMsgChar, code));
  }
}

// The keys that type a character without a text event: Escape, Return, Backspace and the
// control letters.
int KeyCharacter(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    default:
      break;
  }
  if ((key.keysym.mod & KMOD_CTRL) && !(key.keysym.mod & KMOD_ALT) && key.keysym.sym >= SDLK_a &&
      key.keysym.sym <= SDLK_z) {
    return key.keysym.sym - SDLK_a + 1;
  }
  return 0;
}

// Alt+Enter and F11 switch full screen; they type nothing.
bool IsFullScreenKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_F11) return true;
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

// The keys the game takes as presses and releases: the arrows, Tab (Shift+Tab), Space, Z, X
// and Shift; -1 for any other key.
int NavKeyOf(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_UP:
      return kNavUp;
    case SDLK_DOWN:
      return kNavDown;
    case SDLK_LEFT:
      return kNavLeft;
    case SDLK_RIGHT:
      return kNavRight;
    case SDLK_TAB:
      return (key.keysym.mod & KMOD_SHIFT) ? kNavShiftTab : kNavTab;
    case SDLK_SPACE:
      return kNavSpace;
    case SDLK_z:
      return kNavZ;
    case SDLK_x:
      return kNavX;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kNavShift;
    default:
      return -1;
  }
}

bool ForOurWindow(Uint32 windowId) {
  SDL_Window* window = CurrentWindow();
  return window && SDL_GetWindowID(window) == windowId;
}

void ClientSize(int& w, int& h) {
  w = h = 0;
  if (SDL_Window* window = CurrentWindow()) SDL_GetWindowSize(window, &w, &h);
}

void TranslateWindowEvent(const SDL_WindowEvent& e, std::deque<TWindowMessage>& out, bool scripted) {
  if (!ForOurWindow(e.windowID)) return;
  int w = 0, h = 0;
  switch (e.event) {
    case SDL_WINDOWEVENT_MOVED: {
      int top = 0, left = 0;
      SDL_GetWindowBordersSize(CurrentWindow(), &top, &left, nullptr, nullptr);
      out.push_back(MakeWindowMessage(kMsgMove, 0, e.data1 - left, e.data2 - top));
      break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const bool maximized = (SDL_GetWindowFlags(CurrentWindow()) & SDL_WINDOW_MAXIMIZED) != 0;
      out.push_back(
          MakeWindowMessage(kMsgSize, maximized ? kSizeMaximized : kSizeRestored, e.data1, e.data2));
      break;
    }
    case SDL_WINDOWEVENT_MAXIMIZED:
      ClientSize(w, h);
      out.push_back(MakeWindowMessage(kMsgSize, kSizeMaximized, w, h));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!scripted) out.push_back(MakeWindowMessage(kMsgSize, kSizeMinimized, 0, 0));
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (scripted) break;
      ClientSize(w, h);
      out.push_back(MakeWindowMessage(kMsgSize, kSizeRestored, w, h));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!scripted) out.push_back(MakeWindowMessage(kMsgActivate, 1));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!scripted) out.push_back(MakeWindowMessage(kMsgActivate, 0));
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back(MakeWindowMessage(kMsgClose));
      break;
    default:
      break;
  }
}

void TranslateUserEvent(const SDL_UserEvent& e, std::deque<TWindowMessage>& out) {
  if (e.code == kUserRaise) {
    out.push_back(MakeWindowMessage(kMsgRaiseRequest));
  } else if (e.code == kUserDelivery) {
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(e.data1));
    std::lock_guard<std::mutex> lock(g_delayed_mutex);
    auto it = g_delayed.find(id);
    if (it != g_delayed.end()) {
      out.insert(out.end(), it->second.begin(), it->second.end());
      g_delayed.erase(it);
      g_delayed_timers.erase(id);
    }
  }
}

// Appends the messages one SDL event stands for (often none).
void Translate(const SDL_Event& e, std::deque<TWindowMessage>& out) {
  // A scripted run takes its input from the script only, so a stray pointer on the virtual
  // display cannot change what the game sees.
  const bool scripted = g_scripted;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window, out, scripted);
      return;
    case SDL_QUIT:  // a signal or the session ending: leave as if the window were closed
      out.push_back(MakeWindowMessage(kMsgClose));
      return;
    case SDL_TEXTINPUT:
      if (!scripted) AppendLatin1(e.text.text, out);
      return;
    case SDL_KEYDOWN:
      if (!scripted && IsFullScreenKey(e.key)) {
        if (!e.key.repeat) out.push_back(MakeWindowMessage(kMsgToggleFullScreen));
      } else if (!scripted) {
        if (const int code = KeyCharacter(e.key))
          out.push_back(MakeWindowMessage(kMsgChar, static_cast<uint32_t>(code)));
        // The system's own repeat is left out: the game repeats held directions at its pace.
        if (const int nav = NavKeyOf(e.key); nav >= 0 && !e.key.repeat)
          out.push_back(MakeWindowMessage(kMsgKeyDown, static_cast<uint32_t>(nav)));
      }
      return;
    case SDL_KEYUP:
      if (!scripted) {
        if (const int nav = NavKeyOf(e.key); nav >= 0) {
          out.push_back(MakeWindowMessage(kMsgKeyUp, static_cast<uint32_t>(nav)));
          // Tab and Shift+Tab are one key: its release ends both.
          if (nav == kNavTab || nav == kNavShiftTab)
            out.push_back(MakeWindowMessage(kMsgKeyUp, nav == kNavTab ? kNavShiftTab : kNavTab));
        }
      }
      return;
    case SDL_MOUSEMOTION:
      if (!scripted) out.push_back(MakeWindowMessage(kMsgMouseMove, 0, e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (scripted) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        out.push_back(MakeWindowMessage(down ? kMsgLeftDown : kMsgLeftUp, 0, e.button.x, e.button.y));
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        out.push_back(MakeWindowMessage(down ? kMsgRightDown : kMsgRightUp, 0, e.button.x, e.button.y));
      }
      return;
    }
    default:
      if (TranslatePadEvent(e, out, scripted)) return;
      if (UserEventType() != 0 && e.type == UserEventType()) TranslateUserEvent(e.user, out);
      return;
  }
}

// Moves every pending SDL event into the queue.
void PumpAll() {
  if (!PlatformVideoReady()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, g_queue);
}

Uint32 DeliverLater(Uint32, void* param) {
  std::lock_guard<std::mutex> lock(VideoMutex());
  if (VideoUpLocked() && UserEventType() != 0) {
    SDL_Event e{};
    e.type = UserEventType();
    e.user.code = kUserDelivery;
    e.user.data1 = param;
    SDL_PushEvent(&e);
  }
  return 0;  // one-shot
}

}  // namespace

namespace platform_detail {
void CancelDelayedMessages() {
  std::lock_guard<std::mutex> lock(g_delayed_mutex);
  for (const auto& [id, timer] : g_delayed_timers) SDL_RemoveTimer(timer);
  g_delayed_timers.clear();
  g_delayed.clear();
}
}  // namespace platform_detail

bool PlatformPeekMessage(TWindowMessage& message) {
  if (g_queue.empty() && PlatformVideoReady()) {
    SDL_Event e;
    // One SDL event at a time until one of them means something to the window.
    while (g_queue.empty() && SDL_PollEvent(&e)) Translate(e, g_queue);
  }
  if (g_queue.empty()) return false;
  message = g_queue.front();
  g_queue.pop_front();
  return true;
}

void PlatformWaitMessage() {
  if (!g_queue.empty() || !PlatformVideoReady()) return;
  SDL_WaitEvent(nullptr);
}

void PlatformPostMessage(const TWindowMessage& message) {
  PumpAll();
  g_queue.push_back(message);
}

void PlatformPostMessagesLater(uint32_t ms, const std::vector<TWindowMessage>& messages) {
  if (!PlatformVideoReady()) {
    g_queue.insert(g_queue.end(), messages.begin(), messages.end());  // no clock to wait on
    return;
  }
  std::lock_guard<std::mutex> lock(g_delayed_mutex);
  const int id = g_next_delayed++;
  g_delayed[id] = messages;
  const SDL_TimerID timer =
      SDL_AddTimer(ms == 0 ? 1 : ms, &DeliverLater, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  if (timer == 0) {
    g_delayed.erase(id);
    g_queue.insert(g_queue.end(), messages.begin(), messages.end());
    return;
  }
  g_delayed_timers[id] = timer;
}

void PlatformSetScriptedInput(bool scripted) {
  g_scripted = scripted;
}

void PlatformClearMessages() {
  g_queue.clear();
}

void PostQuitRequest() {
  PlatformLog("Terminate GENApplication...");
  ++g_quit_requests;
  TWindowMessage quit;
  quit.Message = kMsgQuit;
  PlatformPostMessage(quit);
}

int QuitRequestCount() {
  return g_quit_requests;
}

void platform_detail::PushRaiseRequest() {
  std::lock_guard<std::mutex> lock(VideoMutex());
  if (!VideoUpLocked() || UserEventType() == 0) return;  // no window yet: the request goes nowhere
  SDL_Event e{};
  e.type = UserEventType();
  e.user.code = kUserRaise;
  SDL_PushEvent(&e);
}
