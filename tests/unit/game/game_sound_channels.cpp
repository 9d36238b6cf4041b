// The growing line's sound is stopped in several places (pause, a hit, the end of the game).
// The mixer gives a stopped channel to the next sound that starts, so those stops must never
// reach a sound that took the line sound's channel after it.
#include <gtest/gtest.h>
#include "support/frame_input.h"

#include "game_field_fixture.h"

TEST_F(FieldTest, ThePauseMenusHoverSoundIsNotCutByTheLineSoundsStop) {
  StartGame(2);
  OnlyBall(-30, -40);
  FreezeBalls();
  field_->StartLine(TLineDirection::Vertical, 10, 0);
  ASSERT_EQ(sounds_.PlayCount("dgo"), 1);
  GameState.Playing = false;  // the pause menu over a growing line
  Frame();
  EXPECT_EQ(sounds_.StopCount("dgo"), 1);
  // The pointer enters RESUME GAME: "bon" starts, on the channel the line sound left free.
  SetPointer(8.0f, 6.5f);
  pause_->HandleMouse();
  ASSERT_EQ(sounds_.PlayCount("bon"), 1);
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(sounds_.StopCount("bon"), 0);
  EXPECT_EQ(sounds_.StopCount("dgo"), 1);
}

TEST_F(FieldTest, TheHitThatTakesTheLastLifeIsHeard) {
  StartGame(3);
  GameState.Lives = 1;
  OnlyBall(0, 0);
  FreezeBalls();
  field_->StartLine(TLineDirection::Horizontal, 10, 0);
  Frame();
  ASSERT_TRUE(GameState.GameOver);
  EXPECT_EQ(sounds_.PlayCount("ob"), 1);
  EXPECT_EQ(sounds_.StopCount("ob"), 0);
  EXPECT_EQ(sounds_.StopCount("dgo"), 1);
}
