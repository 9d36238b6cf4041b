// RAII for tests: installs a recording sound library and a sound list holding every sound name
// the game plays (bon, le, dstart, dgo, bexp, bo, ob, cheer, ladd, ma, rgo, test), so code
// under test can call PlaySound/StopSound and the test can see what reached the library.
// Restores the previous library and empties the sound list on destruction.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSoundFixture {
 public:
  TSoundFixture();
  ~TSoundFixture();
  TSoundFixture(const TSoundFixture&) = delete;
  TSoundFixture& operator=(const TSoundFixture&) = delete;

  // Names in the order their plays reached the library.
  std::vector<std::string> Played() const;
  int PlayCount(std::string_view name) const;
  // Names in the order their channels were stopped.
  std::vector<std::string> Stopped() const;
  int StopCount(std::string_view name) const;
  // Whether the latest play of name was looping (false when never played).
  bool LastPlayLooped(std::string_view name) const;
  // Library volume (0..255) of the latest play of name (-1 when never played).
  int LastPlayVolume(std::string_view name) const;
  // Forgets the recorded events (the sound list stays).
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
