// The sound manager: samples by name from data/sounds.cfg and the music play list of tracker
// modules, over the sound library of platform/sound_library.h. Volumes are the game settings
// SoundVolume and MusicVolume (engine/gameValues.h), 0 to 100, sent as round(v x 2.25).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern bool SoundEnabled;
extern std::vector<std::string> MusicList;
extern int MusicIndex;

// The sound list in the order of sounds.cfg: the first LoadedSoundCount slots hold the
// sounds whose sample loaded (a failed sample's slot is taken by the next entry).
extern std::vector<std::string> SoundNames;
extern std::vector<uint32_t> SoundSamples;
extern int LoadedSoundCount;
// The channel each sound slot last started on (kNoChannel until it plays). 129 slots, so the
// sound list keeps at most 129 sounds.
constexpr int kSoundChannelSlots = 129;
constexpr int kNoChannel = -1;
extern std::array<int, kSoundChannelSlots> SoundChannels;

// Game start, first step: starts the library (22500 Hz, 128 channels); on failure logs two
// Sound error lines and the game runs on silently.
void InitSound();
// Game start, second step: collects *.xm, *.mod, *.it, *.s3m of the directory, then shuffles
// the list once.
void ScanMusicDirectory(const std::string& directory);
// Loading screen, first step. Returns the number of entries (not the number loaded).
int LoadSoundList(const std::string& path);
// Plays a sound by name (case-insensitive) on a free channel; nothing when SoundVolume is 0
// or the name is unknown.
void PlaySound(std::string_view name, bool loop = false);
// Stops the channel a sound last started on, while that channel still plays the sound.
void StopSound(std::string_view name);
// Main loop, every frame before the keyboard pass: first watches the output (WatchSoundOutput);
// then, while the output is there, starts the next track when the current one is over
// (stopped by the mixer, or played to its length) or there is none; logs "Play music: " and
// the path of each track it starts. While the output is lost the play list stands still.
void UpdateMusic();
// The output device going and coming back: a loss is logged once (code 16) and the game goes
// on silently; the output is opened again every kSoundReopenMs of nowMs (a monotonic clock in
// milliseconds), or at once when the system announces a device, and "Sound output is back"
// is logged when it opens. True while the output is lost.
constexpr int64_t kSoundReopenMs = 3000;
bool WatchSoundOutput(int64_t nowMs);
// Options screen, after the music volume changed.
void ApplyMusicVolume();
// The library's error texts.
std::string FmodErrorText(int code);
// The library volume for a game volume: round(v x 2.25), halves to even.
int LibraryVolume(uint8_t volume);
// Tests and the sound fixture: empties the sound list (the library keeps its samples).
void ClearSoundList();
// Process end / tests: forgets every sample, the play list and the current song.
void ResetSoundManager();
