/*
 * Holds the text of the five tutorial pages as fixed tables of TPageLine and hands out one table
 * by page number. Each line gives an x and y position, the text, and a flag that is true only on
 * the heading lines at the top of a page (y 135, and y 115 as well on page 1). Within a numbered
 * point, lines are 20 units apart, with 40 between points; continuation lines are indented with
 * leading spaces rather than by a change in x.
 */
#include "screens/instr_pages.h"

namespace {

// Two heading lines, then two numbered points whose body starts at x 60.
constexpr TPageLine kPage1[] = {
    {-200, 135, "Welcome! This tutorial will teach you how", true},
    {-200, 115, "to play Bramblefold in five easy steps.", true},
    {60, 50, "1. The game field is a rectangle", false},
    {60, 30, "      with balls moving around it.", false},
    {60, -10, "2. The goal is to destroy all of", false},
    {60, -30, "      the balls or to reveal most", false},
    {60, -50, "      of the game field.", false},
};

// The longest body: four points, running down to y -250.
constexpr TPageLine kPage2[] = {
    {-50, 135, "CONTROLS", true},
    {60, 50, "1. The main control tool in", false},
    {60, 30, "      this game is the mouse.", false},
    {60, -10, "2. You can see the mouse cursor", false},
    {60, -30, "      which looks like a an electric", false},
    {60, -50, "      dot against the background of the", false},
    {60, -70, "      game field.", false},
    {60, -110, "3. The left mouse button splits", false},
    {60, -130, "      the game field vertically,", false},
    {60, -150, "      the right one - horizontally.", false},
    {60, -190, "4. No mouse? The arrow keys or a pad's stick", false},
    {60, -210, "      move the dot. Space or A (cross) splits", false},
    {60, -230, "      vertically, X or the X (square) button", false},
    {60, -250, "      horizontally. Shift or RB: move slowly.", false},
};

// Four points at x 60, from y 50 down to y -230.
constexpr TPageLine kPage3[] = {
    {-200, 135, "THE SPLITTING OF THE GAME FIELD", true},
    {60, 50, "1. The game field will be split in", false},
    {60, 30, "      both directions from the electric dot.", false},
    {60, -10, "2. For the splitting to be successful", false},
    {60, -30, "      it is essential that none of the", false},
    {60, -50, "      balls touch the splitting line.", false},
    {60, -90, "3. If after a piece has been cut out", false},
    {60, -110, "      there is only one ball or none at", false},
    {60, -130, "      all remaining inside, the part of", false},
    {60, -150, "      the game field will be revealed.", false},
    {60, -190, "4. Here's a hint: when you split the", false},
    {60, -210, "      game field into parts try to have an", false},
    {60, -230, "      equal number of balls remaining in both.", false},
};

// Four points at x 60, the last ending at y -190.
constexpr TPageLine kPage4[] = {
    {-150, 135, "LIVES AND THE GAME TIME", true},
    {60, 50, "1. You are only given a certain number", false},
    {60, 30, "      of lives for each round and the game", false},
    {60, 10, "      will be over if you run out of lives.", false},
    {60, -30, "2. A life is taken away every time", false},
    {60, -50, "      you hit a ball with your splitting line.", false},
    {60, -90, "3. There is also definite game", false},
    {60, -110, "      time for every round and when", false},
    {60, -130, "      it runs out, the game is over.", false},
    {60, -170, "4. After every round the time", false},
    {60, -190, "      and the number of lives is reset.", false},
};

// Unlike the other pages, the body here starts at x -200 and begins at y 100, right under the
// heading.
constexpr TPageLine kPage5[] = {
    {-90, 135, "HELPFUL HINTS", true},
    {-200, 100, "1. Keep in mind that you don't have", false},
    {-200, 80, "      to separate all the balls to win", false},
    {-200, 60, "      a round, you can simply reveal a", false},
    {-200, 40, "      certain part of the field.", false},
    {-200, 0, "2. Try to be as fast as you can.", false},
    {-200, -20, "      At the end of each round you will", false},
    {-200, -40, "      receive a bonus for the time spent.", false},
    {-200, -80, "3. Try to split the game field into equal", false},
    {-200, -100, "      parts, that way it will be easier for", false},
    {-200, -120, "      you to separate the remaining balls.", false},
    {-200, -160, "4. If you have very few lives left, try", false},
    {-200, -180, "      to be as careful as you can.", false},
    {-200, -200, "      Hang in there until the next round.", false},
    {-200, -220, "      At the start of each round the number", false},
    {-200, -240, "      of lives and the time is reset.", false},
};

}  // namespace

// Pages are numbered from 1; each array converts to a span of its own fixed length.
std::span<const TPageLine> TutorialPageLines(int page) {
  switch (page) {
    case 1:
      return kPage1;
    case 2:
      return kPage2;
    case 3:
      return kPage3;
    case 4:
      return kPage4;
    case 5:
      return kPage5;
    default:
      // Any other page number, such as 0 or 6, gives an empty span and so no lines.
      return {};
  }
}
