// What must hold on the field after every frame, whatever the player clicks: balls stay inside
// the walls and never pass through a finished line, lines and regions have a length and an
// area, regions never overlap and never add up to more than the field, and the share the info
// window shows is the share really revealed. The scripted replay and the random-play bot call
// it after each frame; it reads the field and GameState and changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TField;
class TBALL;

class TFieldInvariants {
 public:
  // After a frame's update (input, update, draw): an empty text when everything holds, else a
  // description of the first rule broken. Balls and lines are compared with the previous call,
  // so call it once per frame on the same field.
  std::string Check(const TField& field);

 private:
  struct BallPlace {
    const TBALL* ball;
    float x, y;
  };
  std::string CheckBalls(const TField& field) const;
  std::string CheckLines(const TField& field) const;
  std::string CheckRegions(const TField& field) const;
  std::string CheckShownShare(const TField& field) const;
  void Remember(const TField& field);

  std::vector<BallPlace> balls_;
  std::vector<std::array<float, 4>> lines_;
  uint8_t round_ = 0;
  int64_t timeLeft_ = 0;
  bool wasRunning_ = false;
  int32_t expectedPercent_ = -1;  // what the info window must aim at in the next frame
};
