// Fuzz target: arbitrary bytes as a replay journal. The reader either refuses them with a reason
// or accepts them; an accepted journal walks to its end without a break, and written again
// from the frames read it is accepted again with the same frames, header and end.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/journal.h"
#include "game/replay_journal.h"

namespace {

struct TRead {
  std::vector<TJournalFrame> Frames;
  std::vector<uint32_t> Checks;
};

TRead Walk(const TJournalFile& file) {
  TRead read;
  TJournalCursor cursor(file);
  TJournalFrame frame;
  std::optional<uint32_t> check;
  while (cursor.Next(frame, check)) {
    read.Frames.push_back(frame);
    if (check) read.Checks.push_back(*check);
  }
  if (cursor.Broken() || read.Frames.size() != file.Frames) std::abort();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TJournalFile file;
  const TJournalProblem problem = ParseJournal(bytes, kGameRulesVersion, file);
  if (problem != TJournalProblem::None) {
    if (JournalProblemText(problem).empty()) std::abort();
    return 0;
  }
  const TRead first = Walk(file);

  TJournalWriter writer;
  writer.Begin(file.Header);
  size_t check = 0;
  for (const TJournalFrame& frame : first.Frames) {
    if (writer.AddFrame(frame)) {
      if (check >= first.Checks.size()) std::abort();
      writer.AddCheck(first.Checks[check++]);
    }
  }
  const std::string again = writer.FileBytes(file.End);
  TJournalFile second;
  if (ParseJournal(again, kGameRulesVersion, second) != TJournalProblem::None) std::abort();
  if (!(second.Header == file.Header) || !(second.End == file.End)) std::abort();
  const TRead reread = Walk(second);
  if (reread.Frames != first.Frames || reread.Checks != first.Checks) std::abort();
  return 0;
}
