// System events become window messages: SDL events are pushed into a real event queue (SDL's
// offscreen video driver, no display needed) and read back through the platform's queue.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine_test_support.h"
#include "platform/platform.h"
#include "platform/platform_input.h"
#include "platform/platform_instance.h"
#include "platform/platform_window.h"

using namespace enginetest;

namespace {

// Each test gets its own offscreen video system and one 64 by 48 window, and both are torn down
// afterwards, so messages from one test cannot leak into the next.
class SystemEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver must be chosen before PlatformVideoInit starts video, or SDL would look for a
    // real display; a failed ASSERT in SetUp skips the test body.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_TRUE(PlatformVideoInit());
    TWindowCreateInfo info;
    info.Width = 64;
    info.Height = 48;
    window_ = PlatformCreateWindow(info);
    ASSERT_NE(window_, nullptr);
    // Pushed events carry this id so the platform takes them as this window's; PushWindow can pass
    // another id to stand for a foreign window.
    id_ = PlatformWindowId(window_);
    Drain();  // whatever the window's creation queued
  }
  // Scripted input is switched through a platform call, not stored in the fixture, so it is turned
  // off here; the scripted-run test would otherwise leave it on for later tests.
  void TearDown() override {
    PlatformSetScriptedInput(false);
    PlatformDestroyWindow(window_);
    PlatformVideoQuit();
    unsetenv("SDL_VIDEODRIVER");
  }

  // Waits as the main loop does until a message comes (a stray system event may wake the wait
  // first).
  TWindowMessage WaitForMessage() {
    TWindowMessage m;
    // Capped at 100 waits so that a message that never comes fails the test instead of hanging it.
    for (int i = 0; i < 100; ++i) {
      PlatformWaitMessage();
      if (PlatformPeekMessage(m)) return m;
    }
    // ADD_FAILURE is used rather than ASSERT because gtest's fatal assertions only work in
    // functions returning void; the caller then gets a message no peek has filled.
    ADD_FAILURE() << "no message came";
    return m;
  }
  // Takes every message already waiting, in arrival order, and stops at the first empty peek
  // without blocking.
  std::vector<TWindowMessage> Drain() {
    std::vector<TWindowMessage> out;
    TWindowMessage m;
    while (PlatformPeekMessage(m)) out.push_back(m);
    return out;
  }
  // SDL_PushEvent returns 1 once the event is queued; a fatal failure here leaves only this
  // helper, but gtest still records it against the test.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // A windowId of 0 stands for the fixture's window; a and b land in data1 and data2, so MOVED
  // with 10 and 20 comes out as kMsgMove at (10, 20).
  void PushWindow(Uint8 kind, Sint32 a = 0, Sint32 b = 0, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId ? windowId : id_;
    e.window.event = kind;
    e.window.data1 = a;
    e.window.data2 = b;
    Push(e);
  }
  void PushMouse(Uint32 type, Uint8 button, Sint32 x, Sint32 y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of SDL's event union, so each is filled
    // through the member its type selects; a motion event ignores the button argument.
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id_;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = id_;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id_;
    // Copies at most one byte less than the buffer, and the zeroed event keeps that last byte 0,
    // so long text is cut short but stays terminated.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    Push(e);
  }
  void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.repeat = repeat;
    e.key.windowID = id_;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Push(e);
  }
  // Every kind of input once, in this order.
  void PushInput() {
    PushMouse(SDL_MOUSEMOTION, 0, 5, 6);
    PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6);
    PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6);  // no message
    PushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 7, 8);
    // This arrives as a single text event; the expected list shows it split into one kMsgChar per
    // character, with the euro sign dropped.
    PushText(
        "a\xc3\xa9\xe2\x82\xac"
        "b");  // a, e acute, the euro sign (not Latin-1), b
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_RETURN);
    PushKey(SDLK_KP_ENTER);
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_c, KMOD_LCTRL);
    PushKey(SDLK_c, KMOD_LCTRL | KMOD_LALT);  // no character
    PushKey(SDLK_x);                          // typed letters come as text
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  }

  TWindowHandle window_ = nullptr;
  Uint32 id_ = 0;
};

struct Expect {
  uint32_t message;
  uint32_t wparam;
  int32_t x, y;
};

// The size check is fatal, so the loop never indexes past the end of got; SCOPED_TRACE tags each
// mismatch with its position.
void ExpectMessages(const std::vector<TWindowMessage>& got, const std::vector<Expect>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].Message, want[i].message);
    EXPECT_EQ(got[i].WParam, want[i].wparam);
    EXPECT_EQ(got[i].X, want[i].x);
    EXPECT_EQ(got[i].Y, want[i].y);
  }
}

}  // namespace

TEST_F(SystemEvents, TheScreenSaverIsRefusedWhileVideoIsUp) {
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

// PushInput sends 15 events and 15 messages come back: the middle button and Ctrl+Alt+C give none,
// while the one text event gives three, 'a', 0xE9 and 'b'.
TEST_F(SystemEvents, InputBecomesMessagesInTheOrderItHappened) {
  PushInput();
  ExpectMessages(Drain(), {{kMsgMouseMove, 0, 5, 6},
                           {kMsgLeftDown, 0, 5, 6},
                           {kMsgRightUp, 0, 7, 8},
                           {kMsgChar, 'a', 0, 0},
                           {kMsgChar, 0xE9, 0, 0},
                           {kMsgChar, 'b', 0, 0},
                           {kMsgChar, 27, 0, 0},
                           {kMsgChar, 13, 0, 0},
                           {kMsgChar, 13, 0, 0},
                           {kMsgChar, 8, 0, 0},
                           {kMsgChar, 3, 0, 0},
                           {kMsgKeyDown, kNavX, 0, 0},
                           {kMsgActivate, 0, 0, 0},
                           {kMsgActivate, 1, 0, 0},
                           {kMsgSize, kSizeMinimized, 0, 0}});
}

// Tab with Shift held gives kNavShiftTab, and the bare Tab release then ends both the plain and
// the shifted key; the repeated Up (repeat 1) and the letter a give no message.
TEST_F(SystemEvents, NavigationKeysComeAsPressesAndReleasesWithoutTheSystemsRepeat) {
  PushKey(SDLK_UP);
  PushKey(SDLK_UP, KMOD_NONE, SDL_KEYDOWN, 1);  // the system's repeat: the game has its own
  PushKey(SDLK_UP, KMOD_NONE, SDL_KEYUP);
  PushKey(SDLK_TAB, KMOD_LSHIFT);
  PushKey(SDLK_TAB, KMOD_NONE, SDL_KEYUP);  // Shift let go first: the release ends both
  PushKey(SDLK_DOWN);
  PushKey(SDLK_LEFT);
  PushKey(SDLK_RIGHT);
  PushKey(SDLK_SPACE);
  PushKey(SDLK_z);
  PushKey(SDLK_RSHIFT);
  PushKey(SDLK_a);  // typed letters come as text only
  ExpectMessages(Drain(), {{kMsgKeyDown, kNavUp, 0, 0},
                           {kMsgKeyUp, kNavUp, 0, 0},
                           {kMsgKeyDown, kNavShiftTab, 0, 0},
                           {kMsgKeyUp, kNavTab, 0, 0},
                           {kMsgKeyUp, kNavShiftTab, 0, 0},
                           {kMsgKeyDown, kNavDown, 0, 0},
                           {kMsgKeyDown, kNavLeft, 0, 0},
                           {kMsgKeyDown, kNavRight, 0, 0},
                           {kMsgKeyDown, kNavSpace, 0, 0},
                           {kMsgKeyDown, kNavZ, 0, 0},
                           {kMsgKeyDown, kNavShift, 0, 0}});
}

// The foreign window's close (id_ + 100) is dropped; the move keeps its coordinates, and both the
// window's close and SDL_QUIT become kMsgClose.
TEST_F(SystemEvents, WindowEventsOfOtherWindowsAreIgnoredAndClosingAsksToQuit) {
  PushWindow(SDL_WINDOWEVENT_CLOSE, 0, 0, id_ + 100);
  PushWindow(SDL_WINDOWEVENT_MOVED, 10, 20);
  PushWindow(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;  // a signal or the session ending
  Push(quit);
  ExpectMessages(Drain(), {{kMsgMove, 0, 10, 20}, {kMsgClose, 0, 0, 0}, {kMsgClose, 0, 0, 0}});
}

// With scripted input on, all fifteen events from PushInput are dropped and only the close reaches
// the queue.
TEST_F(SystemEvents, AScriptedRunHearsNoSystemInputButStillItsCloseButton) {
  PlatformSetScriptedInput(true);
  PushInput();
  PushWindow(SDL_WINDOWEVENT_CLOSE);
  ExpectMessages(Drain(), {{kMsgClose, 0, 0, 0}});
}

// The log capture is here because a quit request writes a log line; the expected order shows the
// request queued behind the mouse event already pending.
TEST_F(SystemEvents, TheQuitRequestComesAfterEventsAlreadyWaiting) {
  TLogCapture log;
  PushMouse(SDL_MOUSEMOTION, 0, 1, 2);
  PostQuitRequest();
  ExpectMessages(Drain(), {{kMsgMouseMove, 0, 1, 2}, {kMsgQuit, 0, 0, 0}});
}

// The first peek shows the delayed message is not posted at once; WaitForMessage then blocks until
// its arrival wakes the wait.
TEST_F(SystemEvents, ALaterMessageWakesABlockedWait) {
  TWindowMessage back;
  back.Message = kMsgActivate;
  back.WParam = 1;
  PlatformPostMessagesLater(20, {back});
  TWindowMessage m;
  EXPECT_FALSE(PlatformPeekMessage(m));
  m = WaitForMessage();
  EXPECT_EQ(m.Message, static_cast<uint32_t>(kMsgActivate));
  EXPECT_EQ(m.WParam, 1u);
}

// XDG_RUNTIME_DIR puts the lock and socket in a temporary directory; both holders live in this
// process, so the raise request comes back through this fixture's queue.
TEST_F(SystemEvents, ASecondStartsRaiseRequestWakesTheWaitingWindow) {
  TTempDir dir;
  setenv("XDG_RUNTIME_DIR", dir.Dir().c_str(), 1);
  TSingleInstance first, second;
  ASSERT_EQ(first.Acquire("RAISE"), TSingleInstance::TResult::First);
  ASSERT_EQ(second.Acquire("RAISE"), TSingleInstance::TResult::Second);
  ASSERT_TRUE(second.SendRaiseRequest());  // answered once the request is queued
  EXPECT_EQ(WaitForMessage().Message, static_cast<uint32_t>(kMsgRaiseRequest));
  unsetenv("XDG_RUNTIME_DIR");
}
