// A game's journal: everything a replay needs to play a game again exactly, and its file.
//
// A game is a function of its seed, its difficulty and, frame by frame, the input record the
// game read, the frame's elapsed ticks, the field's aspect and the window's focus losses. The
// writer keeps these compactly in memory as the game is played (most frames differ from the one
// before only in a tick or two, and cost one byte), with a hash of the game's state every
// kJournalCheckInterval frames so a replay can tell where it parted from the game. The file
// format is described in docs/journal_format.md; the reader rejects any file that is not
// exactly what a writer made, with a reason a player can read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input_record.h"

inline constexpr uint16_t kJournalFormatVersion = 1;
inline constexpr uint32_t kJournalCheckInterval = 64;
// Files above this are refused before anything is read into memory (an hour is under 1 MB).
inline constexpr uint64_t kJournalMaxFileBytes = 64ull << 20;

// Which passes of the frame reached the game screen: the frame in which a game starts may
// begin on another screen.
enum TJournalPass : uint8_t {
  kPassKeys = 1u << 0,
  kPassMouse = 1u << 1,
  kPassUpdate = 1u << 2,
  kPassAll = kPassKeys | kPassMouse | kPassUpdate,
};

struct TJournalFrame {
  TInputRecord Input;
  uint32_t Ticks = 0;
  uint8_t Passes = kPassAll;
  bool FocusLost = false;  // the window lost the focus before this frame
  float Aspect = 0.75f;    // the field's aspect in this frame
  bool operator==(const TJournalFrame&) const = default;
};

struct TJournalHeader {
  uint32_t RulesVersion = 0;  // the game's rules; a journal of other rules cannot be replayed
  uint32_t Seed = 0;
  uint8_t Difficulty = 1;
  uint8_t StartLatches = 0;  // the game's button and key latches as its first frame began
  float Aspect = 0.75f;      // the first frame's aspect
  std::string GameVersion;   // the build that played it ("1.0"), for the reader's eyes
  bool operator==(const TJournalHeader&) const = default;
};

// Written when the game is over or left, and kept in the file's header.
struct TJournalEnd {
  bool Finished = false;  // the game ended (lives or time ran out) rather than being left
  uint8_t Round = 1;
  int32_t Score = 0;
  uint32_t FinalHash = 0;
  std::string PlayerName;  // the name entered into a table, empty when none
  bool operator==(const TJournalEnd&) const = default;
};

class TJournalWriter {
 public:
  void Begin(const TJournalHeader& header);
  // Appends a frame. True when a check is due now: call AddCheck with the state after it.
  bool AddFrame(const TJournalFrame& frame);
  void AddCheck(uint32_t stateHash);
  uint32_t Frames() const { return frames_; }
  const TJournalHeader& Header() const { return header_; }
  // The bytes kept so far (frames and checks).
  size_t DataBytes() const { return data_.size() + (run_ > 0 ? 6 : 0); }
  // The whole file for this journal and its end.
  std::string FileBytes(const TJournalEnd& end) const;

 private:
  void FlushRun();

  TJournalHeader header_;
  std::string data_;
  TJournalFrame previous_;
  uint32_t frames_ = 0;
  uint32_t run_ = 0;  // frames equal to previous_ not written yet
};

enum class TJournalProblem : uint8_t {
  None,
  Unreadable,        // the file cannot be opened or read
  TooLarge,          // above kJournalMaxFileBytes
  Truncated,         // shorter than its header or than its sizes say
  BadMagic,          // not a journal
  FutureVersion,     // a newer format
  SizesWrong,        // sizes that do not add up to the file's length
  BadChecksum,       // the bytes are not the bytes written
  RulesDiffer,       // another version of the game's rules
  FramesOutOfOrder,  // a check stands at another frame than its own
  BadFrames,         // frame data that no writer makes
};

// The line a player reads under "THIS REPLAY CANNOT BE PLAYED".
std::string JournalProblemText(TJournalProblem problem);

struct TJournalFile {
  uint16_t FormatVersion = kJournalFormatVersion;
  TJournalHeader Header;
  TJournalEnd End;
  uint32_t Frames = 0;
  std::string Data;  // the frames, as the writer kept them
};

// Checks every byte of a file's contents and fills file; None when it can be replayed by a
// game whose rules are rulesVersion.
TJournalProblem ParseJournal(std::string_view bytes, uint32_t rulesVersion, TJournalFile& file);
// The same for a file on disk.
TJournalProblem ReadJournalFile(const std::string& path, uint32_t rulesVersion, TJournalFile& file);

// Walks a parsed journal's frames in order.
class TJournalCursor {
 public:
  explicit TJournalCursor(const TJournalFile& file) : file_(file) {}
  // The next frame, and the check stored after it (if any). False at the end or on data no
  // writer makes (ParseJournal has walked every file it accepts, so that only happens there).
  bool Next(TJournalFrame& frame, std::optional<uint32_t>& check);
  uint32_t Index() const { return index_; }  // frames given so far
  bool Broken() const { return broken_; }
  TJournalProblem Problem() const { return problem_; }

 private:
  bool ReadRecord();
  const TJournalFile& file_;
  size_t at_ = 0;
  uint32_t index_ = 0;
  uint32_t run_ = 0;
  TJournalFrame frame_;
  bool broken_ = false;
  TJournalProblem problem_ = TJournalProblem::None;
};

// CRC-32 (IEEE, as zlib and PNG compute it).
uint32_t JournalCrc32(std::string_view bytes);
