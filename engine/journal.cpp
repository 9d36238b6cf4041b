/*
 * Encodes a game's frames into a compact byte stream and a checksummed file, then parses and
 * validates such files back into frames. TJournalWriter compares each frame with the one before
 * it. A frame equal to it, with the next record number, joins a run; any other becomes a head
 * byte, an optional extension byte, and the changed fields in a fixed order. After every
 * kJournalCheckInterval frames the caller adds a check, which has no head byte. ParseJournal
 * verifies sizes, checksum and rules, then walks every record with TJournalCursor, which must read
 * fields in the writer's order from the same starting frame.
 */
#include "engine/journal.h"

#include <array>
#include <bit>
#include <fstream>

namespace {

constexpr char kMagic[8] = {'B', 'F', 'J', 'R', 'N', 'L', '\r', '\n'};
// Offsets of the fixed header (docs/journal_format.md).
constexpr size_t kFixedHeader = 44;  // up to the game version's length byte
// The longest typed text the reader accepts in one record.
constexpr size_t kMaxTyped = 4096;

// Head byte of a frame record.
constexpr uint8_t kTicksMask = 0x07;  // 0..6: ticks = previous + code - 3; 7: a varint follows
constexpr uint8_t kVertical = 0x08;
constexpr uint8_t kHorizontal = 0x10;
constexpr uint8_t kPointer = 0x20;    // two varints: the coordinates' bit patterns minus the last
constexpr uint8_t kKeys = 0x40;       // varint presses, varint length, the typed bytes
constexpr uint8_t kExtension = 0x80;  // an extension byte follows the head
// Extension byte.
constexpr uint8_t kFocusLost = 0x01;
constexpr uint8_t kAspect = 0x02;       // four bytes: the aspect's bits
constexpr uint8_t kPasses = 0x04;       // one byte: the passes, when not all three
// The reader accepts a run only as exactly the head kExtension, the extension kRun and a count.
constexpr uint8_t kRun = 0x08;          // the record is a run: varint n more frames like the last
constexpr uint8_t kFrameNumber = 0x10;  // varint: the record's number minus (the last one's + 1)
constexpr uint8_t kDevice = 0x20;       // one byte: the device (low nibble) and the pad's kind
constexpr uint8_t kMouseMoved = 0x40;   // "the mouse moved" differs from the frame before
// The seven flags above; an extension byte with its top bit set is refused as BadFrames.
constexpr uint8_t kKnownExtension = 0x7F;

// Writes seven bits per byte, lowest first, with the high bit set on every byte but the last: 300
// becomes 0xAC 0x02.
void PutVarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Maps 0, -1, 1, -2, 2 to 0, 1, 2, 3, 4, so small steps either way stay one-byte varints. The
// arithmetic shift gives all ones for negatives.
uint64_t ZigZag(int64_t value) {
  return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}
// The inverse of ZigZag: 5 gives 2 ^ -1 = -3.
int64_t UnZigZag(uint64_t value) {
  return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

void PutU16(std::string& out, uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian numbers and varints from a span; any read past the end sets failed.
class TByteReader {
 public:
  // The reader views the bytes without copying them, starting at offset at, so they must outlive
  // it.
  TByteReader(std::string_view bytes, size_t at) : bytes_(bytes), at_(at) {}
  bool Failed() const { return failed_; }
  size_t At() const { return at_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }
  // After a failure every read returns 0 and failed_ stays set, so callers can read several fields
  // and test Failed() once.
  uint8_t U8() {
    if (at_ >= bytes_.size()) {
      failed_ = true;
      return 0;
    }
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  // Accepts at most ten bytes; a tenth byte that still has its high bit set fails.
  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = U8();
      if (failed_) return 0;
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    failed_ = true;  // longer than any 64-bit value
    return 0;
  }
  std::string_view Bytes(size_t n) {
    // Testing at_ first keeps bytes_.size() - at_ from wrapping.
    if (at_ > bytes_.size() || n > bytes_.size() - at_) {
      failed_ = true;
      return {};
    }
    const std::string_view out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }

 private:
  std::string_view bytes_;
  size_t at_;
  bool failed_ = false;
};

// Floats are compared and differenced by bit pattern, so any change, including 0 to -0, is
// recorded and read back exactly.
uint32_t Bits(float value) {
  return std::bit_cast<uint32_t>(value);
}

}  // namespace

uint32_t JournalCrc32(std::string_view bytes) {
  // Built once, on the first call, by the function-local static.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// ---- writing -------------------------------------------------------------------------------

void TJournalWriter::Begin(const TJournalHeader& header) {
  header_ = header;
  data_.clear();
  previous_ = TJournalFrame{};
  // The cursor starts from a default frame with the header's aspect too, so the first frame is
  // encoded against the same values on both sides.
  previous_.Aspect = header.Aspect;
  frames_ = 0;
  run_ = 0;
}

// Must run before any record or check is appended, so the count lands right after the frame it
// extends.
void TJournalWriter::FlushRun() {
  if (run_ == 0) return;
  data_.push_back(static_cast<char>(kExtension));
  data_.push_back(static_cast<char>(kRun));
  PutVarint(data_, run_);
  run_ = 0;
}

bool TJournalWriter::AddFrame(const TJournalFrame& frame) {
  ++frames_;
  // The input records are numbered: a frame like the one before has the next number.
  TJournalFrame repeat = previous_;
  // The frame a run would produce: if the last record was number 100, a repeat must carry 101.
  repeat.Input.Frame = previous_.Input.Frame + 1;
  // Every frame but the first may repeat the one before; runs are written before a check, so
  // they never cross one.
  if (frames_ > 1 && frame == repeat && !frame.FocusLost) {
    ++run_;
    // Keeps previous_ in step with the number the reader will compute for this run frame.
    previous_.Input.Frame = frame.Input.Frame;
  } else {
    FlushRun();
    const TInputRecord& in = frame.Input;
    const TInputRecord& was = previous_.Input;
    const int64_t tickStep = static_cast<int64_t>(frame.Ticks) - static_cast<int64_t>(previous_.Ticks);
    uint8_t head = tickStep >= -3 && tickStep <= 3 ? static_cast<uint8_t>(tickStep + 3) : kTicksMask;
    if (in.VerticalLine) head |= kVertical;
    if (in.HorizontalLine) head |= kHorizontal;
    // Only a changed pointer is stored. Its deltas are differences of bit patterns, applied back
    // by the reader with unsigned wrap-around.
    const bool pointer = Bits(in.PointerX) != Bits(was.PointerX) || Bits(in.PointerY) != Bits(was.PointerY);
    if (pointer) head |= kPointer;
    const bool keys = in.Presses != 0 || !in.Typed.empty();
    if (keys) head |= kKeys;
    uint8_t extension = 0;
    if (frame.FocusLost) extension |= kFocusLost;
    if (Bits(frame.Aspect) != Bits(previous_.Aspect)) extension |= kAspect;
    if (frame.Passes != kPassAll) extension |= kPasses;
    if (in.Frame != repeat.Input.Frame) extension |= kFrameNumber;
    if (in.Device != was.Device || in.Pad != was.Pad) extension |= kDevice;
    if (in.MouseMoved != was.MouseMoved) extension |= kMouseMoved;
    if (extension) head |= kExtension;
    data_.push_back(static_cast<char>(head));
    if (extension) data_.push_back(static_cast<char>(extension));
    // Fields follow the head in this order: extension, tick varint, pointer, keys, aspect, passes,
    // frame number, device. ReadRecord reads them in the same order.
    if ((head & kTicksMask) == kTicksMask) PutVarint(data_, ZigZag(tickStep));
    if (pointer) {
      // Nearby positions share their sign, exponent and high bits: the difference is small.
      PutVarint(data_, ZigZag(static_cast<int32_t>(Bits(in.PointerX) - Bits(was.PointerX))));
      PutVarint(data_, ZigZag(static_cast<int32_t>(Bits(in.PointerY) - Bits(was.PointerY))));
    }
    if (keys) {
      PutVarint(data_, in.Presses);
      PutVarint(data_, in.Typed.size());
      data_ += in.Typed;
    }
    if (extension & kAspect) PutU32(data_, Bits(frame.Aspect));
    if (extension & kPasses) data_.push_back(static_cast<char>(frame.Passes));
    if (extension & kFrameNumber) {
      // If the last record was 100 and this one is 105, the stored value is ZigZag(4) = 8.
      PutVarint(data_, ZigZag(static_cast<int64_t>(in.Frame) - static_cast<int64_t>(repeat.Input.Frame)));
    }
    if (extension & kDevice) {
      data_.push_back(static_cast<char>(static_cast<uint8_t>(in.Device) | static_cast<uint8_t>(in.Pad) << 4));
    }
    previous_ = frame;
    // Run frames are read back with FocusLost cleared, so the next frame can still join a run
    // after a focus loss.
    previous_.FocusLost = false;
  }
  // Counts run frames too, so the check falls on every 64th frame whether or not it was written as
  // a record.
  return frames_ % kJournalCheckInterval == 0;
}

void TJournalWriter::AddCheck(uint32_t stateHash) {
  // A pending run is closed first, because the reader refuses a check while a run is still being
  // given.
  FlushRun();
  PutVarint(data_, frames_);
  PutU32(data_, stateHash);
}

// Adds the pending run to a copy, without touching the writer's own state, so frames can still be
// added afterwards.
std::string TJournalWriter::FileBytes(const TJournalEnd& end) const {
  std::string data = data_;
  if (run_ > 0) {
    data.push_back(static_cast<char>(kExtension));
    data.push_back(static_cast<char>(kRun));
    PutVarint(data, run_);
  }
  // Each length is stored in one byte, hence the cut at 255.
  const std::string version = header_.GameVersion.substr(0, 255);
  const std::string name = end.PlayerName.substr(0, 255);
  std::string out(kMagic, sizeof kMagic);
  PutU16(out, kJournalFormatVersion);
  // With version "1.0" and an empty name, the header length is 44 + 2 + 3 + 0 = 49, where the data
  // begins.
  PutU16(out, static_cast<uint16_t>(kFixedHeader + 2 + version.size() + name.size()));
  PutU32(out, header_.RulesVersion);
  PutU32(out, header_.Seed);
  out.push_back(static_cast<char>(header_.Difficulty));
  out.push_back(static_cast<char>(header_.StartLatches));
  out.push_back(static_cast<char>(end.Finished ? 1 : 0));
  out.push_back(static_cast<char>(end.Round));
  PutU32(out, Bits(header_.Aspect));
  PutU32(out, static_cast<uint32_t>(end.Score));
  PutU32(out, frames_);
  PutU32(out, end.FinalHash);
  PutU32(out, static_cast<uint32_t>(data.size()));
  out.push_back(static_cast<char>(version.size()));
  out += version;
  out.push_back(static_cast<char>(name.size()));
  out += name;
  out += data;
  // The checksum covers every byte before it, magic included.
  PutU32(out, JournalCrc32(out));
  return out;
}

// ---- reading -------------------------------------------------------------------------------

std::string JournalProblemText(TJournalProblem problem) {
  switch (problem) {
    case TJournalProblem::None:
      return "";
    case TJournalProblem::Unreadable:
      return "THE FILE CANNOT BE READ";
    case TJournalProblem::TooLarge:
      return "THE FILE IS TOO LARGE TO BE A REPLAY";
    case TJournalProblem::Truncated:
      return "THE FILE IS CUT SHORT";
    case TJournalProblem::BadMagic:
      return "THIS FILE IS NOT A BRAMBLEFOLD REPLAY";
    case TJournalProblem::FutureVersion:
      return "IT WAS SAVED BY A NEWER VERSION OF THE GAME";
    case TJournalProblem::SizesWrong:
      return "THE FILE IS DAMAGED: ITS SIZES DO NOT MATCH ITS LENGTH";
    case TJournalProblem::BadChecksum:
      return "THE FILE IS DAMAGED: ITS CHECKSUM DOES NOT MATCH";
    case TJournalProblem::RulesDiffer:
      return "IT WAS PLAYED BY A VERSION OF THE GAME WITH OTHER RULES";
    case TJournalProblem::FramesOutOfOrder:
      return "THE FILE IS DAMAGED: ITS FRAMES ARE OUT OF ORDER";
    case TJournalProblem::BadFrames:
      return "THE FILE IS DAMAGED: ITS FRAMES CANNOT BE READ";
  }
  return "";
}

TJournalProblem ParseJournal(std::string_view bytes, uint32_t rulesVersion, TJournalFile& file) {
  // Reset first, so on failure file holds only the fields read so far.
  file = TJournalFile{};
  if (bytes.size() > kJournalMaxFileBytes) return TJournalProblem::TooLarge;
  const std::string_view magic(kMagic, sizeof kMagic);
  // Compares only as much as exists. A file shorter than the magic that matches its start, or an
  // empty file, is reported as Truncated rather than BadMagic.
  if (bytes.substr(0, magic.size()) != magic.substr(0, bytes.size())) return TJournalProblem::BadMagic;
  if (bytes.size() < magic.size() + 4) return TJournalProblem::Truncated;
  TByteReader in(bytes, magic.size());
  file.FormatVersion = in.U16();
  const uint16_t headerLength = in.U16();
  // The version is checked before the fixed header's length, so a newer file whose layout differs
  // gets FutureVersion.
  if (file.FormatVersion == 0) return TJournalProblem::BadMagic;
  if (file.FormatVersion > kJournalFormatVersion) return TJournalProblem::FutureVersion;
  if (bytes.size() < kFixedHeader) return TJournalProblem::Truncated;
  file.Header.RulesVersion = in.U32();
  file.Header.Seed = in.U32();
  file.Header.Difficulty = in.U8();
  file.Header.StartLatches = in.U8();
  const uint8_t finished = in.U8();
  file.End.Finished = finished == 1;
  file.End.Round = in.U8();
  file.Header.Aspect = std::bit_cast<float>(in.U32());
  file.End.Score = static_cast<int32_t>(in.U32());
  file.Frames = in.U32();
  file.End.FinalHash = in.U32();
  const uint32_t dataLength = in.U32();
  // The sizes must add up to the file's length exactly, before anything they cover is read.
  const uint64_t declared = uint64_t{headerLength} + dataLength + 4;
  if (headerLength < kFixedHeader + 2) return TJournalProblem::SizesWrong;
  if (declared > bytes.size()) {
    // A file that still ends in the checksum of its bytes is whole: a size points past it.
    // Otherwise its end is missing.
    TByteReader tail(bytes, bytes.size() - 4);
    const bool whole = tail.U32() == JournalCrc32(bytes.substr(0, bytes.size() - 4));
    return whole ? TJournalProblem::SizesWrong : TJournalProblem::Truncated;
  }
  if (declared < bytes.size()) return TJournalProblem::SizesWrong;
  const uint8_t versionLength = in.U8();
  // Makes sure the version leaves room for the name's length byte inside the header.
  if (kFixedHeader + 1 + versionLength + 1 > headerLength) return TJournalProblem::SizesWrong;
  file.Header.GameVersion = std::string(in.Bytes(versionLength));
  const uint8_t nameLength = in.U8();
  // With this equality, the header ends exactly where the data starts, and the data ends exactly
  // at the checksum.
  if (kFixedHeader + 2 + versionLength + nameLength != headerLength) return TJournalProblem::SizesWrong;
  file.End.PlayerName = std::string(in.Bytes(nameLength));
  const size_t crcAt = bytes.size() - 4;
  TByteReader crc(bytes, crcAt);
  // Checked before the rules, so a damaged file is reported as damaged.
  if (crc.U32() != JournalCrc32(bytes.substr(0, crcAt))) return TJournalProblem::BadChecksum;
  if (file.Header.RulesVersion != rulesVersion) return TJournalProblem::RulesDiffer;
  // The reader accepts only difficulties 1 to 3 and finished flags of 0 or 1.
  if (file.Header.Difficulty < 1 || file.Header.Difficulty > 3 || finished > 1)
    return TJournalProblem::BadFrames;
  file.Data = std::string(bytes.substr(headerLength, dataLength));
  // Every frame is read once here, so a replay never meets a broken one half-way.
  TJournalCursor cursor(file);
  TJournalFrame frame;
  std::optional<uint32_t> check;
  while (cursor.Next(frame, check)) {
  }
  if (cursor.Broken()) return cursor.Problem();
  if (cursor.Index() != file.Frames) return TJournalProblem::BadFrames;
  return TJournalProblem::None;
}

TJournalProblem ReadJournalFile(const std::string& path, uint32_t rulesVersion, TJournalFile& file) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return TJournalProblem::Unreadable;
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  if (size < 0) return TJournalProblem::Unreadable;
  // The size is checked before the buffer for the whole file is allocated.
  if (static_cast<uint64_t>(size) > kJournalMaxFileBytes) return TJournalProblem::TooLarge;
  stream.seekg(0);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!stream.read(bytes.data(), size)) return TJournalProblem::Unreadable;
  return ParseJournal(bytes, rulesVersion, file);
}

// Decodes one record at at_. On failure it returns false with frame_ and at_ unchanged and the
// problem set.
bool TJournalCursor::ReadRecord() {
  TByteReader in(file_.Data, at_);
  const uint8_t head = in.U8();
  const uint8_t extension = (head & kExtension) ? in.U8() : 0;
  auto fail = [this](TJournalProblem problem) {
    broken_ = true;
    problem_ = problem;
    return false;
  };
  if (in.Failed() || (extension & ~kKnownExtension) != 0) return fail(TJournalProblem::BadFrames);
  if (extension & kRun) {
    const uint64_t count = in.Varint();
    // Besides the exact form, a run needs a frame before it and a count between 1 and the file's
    // frame count.
    if (extension != kRun || head != kExtension || index_ == 0 || count == 0 || in.Failed() ||
        count > file_.Frames) {
      return fail(TJournalProblem::BadFrames);
    }
    run_ = static_cast<uint32_t>(count);
    at_ = in.At();
    return true;
  }
  // Fields without a flag carry over from the last frame. Presses and typed text are cleared,
  // passes reset to all, and FocusLost comes only from the flag.
  TJournalFrame next = frame_;
  next.FocusLost = (extension & kFocusLost) != 0;
  // The flag means "changed", so it toggles the last value.
  if (extension & kMouseMoved) next.Input.MouseMoved = !frame_.Input.MouseMoved;
  int64_t tickStep = static_cast<int64_t>(head & kTicksMask) - 3;
  if ((head & kTicksMask) == kTicksMask) tickStep = UnZigZag(in.Varint());
  const int64_t ticks = static_cast<int64_t>(frame_.Ticks) + tickStep;
  // Ticks must stay within uint32; the writer takes the step as a 64-bit difference, so it never
  // wraps.
  if (ticks < 0 || ticks > UINT32_MAX) return fail(TJournalProblem::BadFrames);
  next.Ticks = static_cast<uint32_t>(ticks);
  next.Input.VerticalLine = (head & kVertical) != 0;
  next.Input.HorizontalLine = (head & kHorizontal) != 0;
  if (head & kPointer) {
    const int64_t dx = UnZigZag(in.Varint());
    const int64_t dy = UnZigZag(in.Varint());
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX)
      return fail(TJournalProblem::BadFrames);
    next.Input.PointerX = std::bit_cast<float>(Bits(frame_.Input.PointerX) + static_cast<uint32_t>(dx));
    next.Input.PointerY = std::bit_cast<float>(Bits(frame_.Input.PointerY) + static_cast<uint32_t>(dy));
  }
  next.Input.Presses = 0;
  next.Input.Typed.clear();
  if (head & kKeys) {
    const uint64_t presses = in.Varint();
    const uint64_t length = in.Varint();
    if (presses > 0xFFFF || length > kMaxTyped || in.Failed()) return fail(TJournalProblem::BadFrames);
    next.Input.Presses = static_cast<uint16_t>(presses);
    next.Input.Typed = std::string(in.Bytes(static_cast<size_t>(length)));
    // A keys flag with no presses and no text is never written, so it is refused.
    if (presses == 0 && length == 0) return fail(TJournalProblem::BadFrames);
  }
  if (extension & kAspect) next.Aspect = std::bit_cast<float>(in.U32());
  if (extension & kPasses) {
    next.Passes = in.U8();
    // Passes are stored only when not all three, and only the three known bits are allowed.
    if (next.Passes == kPassAll || (next.Passes & ~kPassAll) != 0) return fail(TJournalProblem::BadFrames);
  } else {
    next.Passes = kPassAll;
  }
  int64_t number = static_cast<int64_t>(frame_.Input.Frame) + 1;
  if (extension & kFrameNumber) number += UnZigZag(in.Varint());
  if (number < 0 || number > UINT32_MAX) return fail(TJournalProblem::BadFrames);
  next.Input.Frame = static_cast<uint32_t>(number);
  if (extension & kDevice) {
    const uint8_t device = in.U8();
    // Device and pad must be within their enums' last values, TInputDevice::Pad and
    // TPadKind::Other.
    if ((device & 0x0F) > static_cast<uint8_t>(TInputDevice::Pad) ||
        (device >> 4) > static_cast<uint8_t>(TPadKind::Other))
      return fail(TJournalProblem::BadFrames);
    next.Input.Device = static_cast<TInputDevice>(device & 0x0F);
    next.Input.Pad = static_cast<TPadKind>(device >> 4);
  }
  // One test covers every read above, since failed reads return zeros.
  if (in.Failed()) return fail(TJournalProblem::BadFrames);
  frame_ = next;
  at_ = in.At();
  return true;
}

bool TJournalCursor::Next(TJournalFrame& frame, std::optional<uint32_t>& check) {
  check.reset();
  // Reaching the frame count with unread data left is an error too.
  if (broken_ || index_ >= file_.Frames) {
    if (!broken_ && at_ != file_.Data.size()) {
      broken_ = true;
      problem_ = TJournalProblem::BadFrames;  // bytes after the last frame
    }
    return false;
  }
  // The first frame starts from the header's aspect, as the writer's Begin does.
  if (index_ == 0) frame_.Aspect = file_.Header.Aspect;
  if (run_ > 0) {
    --run_;
    frame_.FocusLost = false;
    ++frame_.Input.Frame;
  } else {
    if (at_ >= file_.Data.size() || !ReadRecord()) {
      if (!broken_) {
        broken_ = true;
        problem_ = TJournalProblem::Truncated;
      }
      return false;
    }
    // A run record has no frame of its own, so its first repeated frame is given by this same
    // call.
    if (run_ > 0) {
      --run_;
      frame_.FocusLost = false;
      ++frame_.Input.Frame;
    }
  }
  ++index_;
  if (index_ % kJournalCheckInterval == 0) {
    // A run must end exactly at a check; the writer flushes one before each check.
    if (run_ > 0) {
      broken_ = true;
      problem_ = TJournalProblem::BadFrames;  // a run across a check
      return false;
    }
    // A check has no head byte; it is found only by position, right after every 64th frame.
    TByteReader in(file_.Data, at_);
    const uint64_t at = in.Varint();
    const uint32_t hash = in.U32();
    if (in.Failed()) {
      broken_ = true;
      problem_ = TJournalProblem::BadFrames;
      return false;
    }
    // For example, after the 128th frame the check must hold 128; any other count means
    // FramesOutOfOrder.
    if (at != index_) {
      broken_ = true;
      problem_ = TJournalProblem::FramesOutOfOrder;
      return false;
    }
    check = hash;
    at_ = in.At();
  }
  frame = frame_;
  return true;
}
