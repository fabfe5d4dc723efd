#include "platform/save/save_log_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace cs {
namespace {

/// The most bytes a 64-bit varint takes.
constexpr std::size_t kLongestVarint = 10;
/// The fewest bytes a change takes: an op, a key's shared and own lengths and nothing else (a
/// delete).
constexpr std::size_t kShortestChange = 3;

/// Writes an entry into a buffer sized beforehand for the longest encoding, so each byte is a
/// plain store rather than a checked append.
class EntryWriter {
 public:
  explicit EntryWriter(std::uint8_t* out) : m_out(out), m_at(out) {}

  std::size_t written() const { return static_cast<std::size_t>(m_at - m_out); }

  void byte(std::uint8_t value) { *m_at++ = value; }

  void varint(std::uint64_t value) {
    while (value >= 0x80) {
      *m_at++ = static_cast<std::uint8_t>(value | 0x80);
      value >>= 7;
    }
    *m_at++ = static_cast<std::uint8_t>(value);
  }

  void word(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) *m_at++ = static_cast<std::uint8_t>(value >> shift);
  }

  void bytes(std::string_view text) {
    varint(text.size());
    m_at = std::copy(text.begin(), text.end(), m_at);
  }

  /// A key as the length it shares with `previous` and the bytes after that.
  void key(std::string_view key, std::string_view previous) {
    const std::size_t most = std::min(key.size(), previous.size());
    std::size_t shared = 0;
    // Eight bytes at a time first: neighbouring keys share most of their bytes.
    for (std::uint64_t a = 0, b = 0; shared + sizeof a <= most; shared += sizeof a) {
      std::memcpy(&a, key.data() + shared, sizeof a);
      std::memcpy(&b, previous.data() + shared, sizeof b);
      if (a != b) break;
    }
    while (shared < most && key[shared] == previous[shared]) ++shared;
    varint(shared);
    bytes(key.substr(shared));
  }

 private:
  std::uint8_t* m_out;
  std::uint8_t* m_at;
};

/// Reads an entry front to back; the first problem is kept and every later read fails.
class EntryReader {
 public:
  explicit EntryReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  bool failed() const { return !m_error.empty(); }
  bool atEnd() const { return m_at == m_bytes.size(); }
  std::size_t left() const { return m_bytes.size() - m_at; }
  const std::string& error() const { return m_error; }

  void fail(std::string error) {
    if (!failed()) m_error = std::move(error);
  }

  std::optional<std::uint8_t> byte() {
    if (failed()) return std::nullopt;
    if (atEnd()) {
      fail("it ends in the middle of a change");
      return std::nullopt;
    }
    return m_bytes[m_at++];
  }

  std::optional<std::uint64_t> varint() {
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < kLongestVarint; ++index) {
      const std::optional<std::uint8_t> next = byte();
      if (!next) return std::nullopt;
      const std::uint64_t bits = *next & 0x7f;
      // The tenth byte holds the 64th bit only.
      if (index == kLongestVarint - 1 && bits > 1) break;
      value |= bits << (7 * index);
      if ((*next & 0x80) == 0) {
        if (index > 0 && bits == 0) {
          fail("a number is not in its shortest form");
          return std::nullopt;
        }
        return value;
      }
    }
    fail("a number is too large");
    return std::nullopt;
  }

  std::optional<std::uint32_t> word() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::optional<std::uint8_t> next = byte();
      if (!next) return std::nullopt;
      value |= std::uint32_t{*next} << shift;
    }
    return value;
  }

  /// A length-prefixed run of bytes, as for keys and strings.
  std::optional<std::string_view> bytes() {
    const std::optional<std::uint64_t> length = varint();
    if (!length) return std::nullopt;
    if (*length > left()) {
      fail("a key or text runs past its end");
      return std::nullopt;
    }
    const auto* start = reinterpret_cast<const char*>(m_bytes.data() + m_at);
    m_at += static_cast<std::size_t>(*length);
    return std::string_view(start, static_cast<std::size_t>(*length));
  }

 private:
  std::span<const std::uint8_t> m_bytes;
  std::size_t m_at = 0;
  std::string m_error;
};

/// The value after a change's key, by op; a delete has none. Each value is made in place: a
/// temporary variant moved into the optional makes GCC 12 (with the sanitizers, at -O2) warn
/// falsely that the string alternative may be read uninitialised.
std::optional<SaveValue> readValue(EntryReader& reader, std::uint8_t op) {
  std::optional<SaveValue> value;
  if (op == SaveLogCodec::kOpInt) {
    if (const std::optional<std::uint32_t> bits = reader.word())
      value.emplace(std::in_place_type<int>, std::bit_cast<std::int32_t>(*bits));
  } else if (op == SaveLogCodec::kOpFloat) {
    if (const std::optional<std::uint32_t> bits = reader.word())
      value.emplace(std::in_place_type<float>, std::bit_cast<float>(*bits));
  } else if (op == SaveLogCodec::kOpString) {
    if (const std::optional<std::string_view> text = reader.bytes())
      value.emplace(std::in_place_type<std::string>, *text);
  }
  return value;
}

}  // namespace

void SaveLogCodec::encode(std::span<const SaveChange> changes, std::vector<std::uint8_t>& entry) {
  std::size_t longest = kLongestVarint;
  for (const SaveChange& change : changes) {
    const std::string* text = change.value ? std::get_if<std::string>(change.value) : nullptr;
    longest += 1 + 2 * kLongestVarint + change.key.size() +
               (text ? kLongestVarint + text->size() : sizeof(std::uint32_t));
  }
  entry.resize(longest);
  EntryWriter writer(entry.data());
  writer.varint(changes.size());
  std::string_view previous;
  for (const SaveChange& change : changes) {
    const int* number = change.value ? std::get_if<int>(change.value) : nullptr;
    const float* real = change.value ? std::get_if<float>(change.value) : nullptr;
    const std::string* text = change.value ? std::get_if<std::string>(change.value) : nullptr;
    writer.byte(number ? kOpInt : real ? kOpFloat : text ? kOpString : kOpErase);
    writer.key(change.key, previous);
    previous = change.key;
    if (number) writer.word(std::bit_cast<std::uint32_t>(*number));
    if (real) writer.word(std::bit_cast<std::uint32_t>(*real));
    if (text) writer.bytes(*text);
  }
  entry.resize(writer.written());
}

SaveLogDecoded SaveLogCodec::decode(std::span<const std::uint8_t> entry) {
  SaveLogDecoded decoded;
  EntryReader reader(entry);
  const std::optional<std::uint64_t> count = reader.varint();
  if (count && *count == 0) reader.fail("it holds no changes");
  // A damaged count must not reserve memory the entry cannot fill.
  if (count)
    decoded.changes.reserve(std::min<std::uint64_t>(*count, reader.left() / kShortestChange));
  std::string previous;
  for (std::uint64_t index = 0; count && index < *count && !reader.failed(); ++index) {
    const std::optional<std::uint8_t> op = reader.byte();
    if (op && *op > kOpErase) reader.fail("a change has the unknown op " + std::to_string(*op));
    const std::optional<std::uint64_t> shared = reader.varint();
    if (shared && *shared > previous.size())
      reader.fail("a key shares more bytes than the key before it has");
    const std::optional<std::string_view> rest = reader.bytes();
    if (reader.failed()) break;
    previous.resize(static_cast<std::size_t>(*shared));
    previous.append(*rest);
    std::optional<SaveValue> value;
    if (*op != kOpErase) {
      value = readValue(reader, *op);
      if (!value) break;
    }
    decoded.changes.push_back({previous, std::move(value)});
  }
  if (!reader.failed() && !reader.atEnd())
    reader.fail(std::to_string(reader.left()) + " bytes follow its last change");
  if (reader.failed()) {
    decoded.changes.clear();
    decoded.error = reader.error();
  }
  return decoded;
}

}  // namespace cs
