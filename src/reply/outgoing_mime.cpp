// SPDX-License-Identifier: GPL-3.0-or-later
#include "reply/outgoing_mime.h"

#include <algorithm>
#include <vector>

#include "common/ascii_text.h"
#include "reply/address_list.h"
#include "store/text/charsets.h"

namespace tolvane {
namespace {

// RFC 2047's limit for one encoded-word.
constexpr std::size_t kMaxEncodedWord = 75;
// The longest Q or B text of one character: four bytes, each "=XX".
constexpr std::size_t kLongestCharacter = 12;

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string_view CharsetOf(std::string_view bytes) {
  return ValidUtf8Prefix(bytes) == bytes.size() ? "UTF-8" : "windows-1252";
}

// The characters Q-encoded text may carry as they are wherever an
// encoded-word stands (the narrow set RFC 2047 allows in a phrase).
bool IsPlainInQ(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' || c == '*' ||
         c == '+' || c == '-' || c == '/';
}

std::size_t QLength(std::string_view bytes) {
  std::size_t length = 0;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    length += byte == ' ' || IsPlainInQ(byte) ? 1 : 3;
  }
  return length;
}

std::size_t BLength(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

void AppendQ(std::string& out, std::string_view bytes) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      out += '_';
    } else if (IsPlainInQ(byte)) {
      out += c;
    } else {
      out += '=';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
}

void AppendB(std::string& out, std::string_view bytes) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
    unsigned bits = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      bits = (bits << 8) | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0U);
    }
    for (std::size_t i = 0; i < 4; ++i) out += i <= count ? kAlphabet[(bits >> (18 - 6 * i)) & 0x3F] : '=';
  }
}

// One header field being written: its tokens, folded at the blank before a
// token that would pass kMaxEncodedLine.
class TFoldedField {
 public:
  explicit TFoldedField(std::size_t nameLength) : Length_(nameLength) {}

  // Room for a token after `blank` on the current line.
  [[nodiscard]] std::size_t Room(std::size_t blank) const {
    return Length_ + blank >= kMaxEncodedLine ? 0 : kMaxEncodedLine - Length_ - blank;
  }

  // Starts a new line, when this one holds a token already.
  void Fold() {
    if (!HasToken_) return;
    Text_ += '\n';
    Length_ = 0;
    HasToken_ = false;
  }

  // `token` after `blank` (never empty), folded before when it does not fit.
  void Add(std::string_view blank, std::string_view token) {
    if (HasToken_ && Length_ + blank.size() + token.size() > kMaxEncodedLine) Fold();
    Text_ += blank;
    Text_ += token;
    Length_ += blank.size() + token.size();
    HasToken_ = true;
  }

  [[nodiscard]] const std::string& Text() const { return Text_; }

 private:
  std::string Text_;
  std::size_t Length_;
  bool HasToken_ = false;
};

// What goes into a field: `Text` after `Blank`, as it stands or as
// encoded-words, with `Open` and `Close` ("(", ")", ",") written as they
// are right before and after it.
struct TPiece {
  std::string Blank = " ";
  std::string Text;
  bool Encoded = false;
  std::string Open;
  std::string Close;
};

// `bytes` as encoded-words of their charset, each within kMaxEncodedWord
// and the line's room, split between whole characters. Q encoding, which
// keeps Latin text readable, unless it is half as long again as B (text in
// other scripts).
void AddEncoded(TFoldedField& field, const TPiece& piece) {
  const std::string_view bytes = piece.Text;
  const std::string_view charset = CharsetOf(bytes);
  const bool utf8 = charset == "UTF-8";
  const char encoding = 2 * QLength(bytes) > 3 * BLength(bytes.size()) ? 'B' : 'Q';
  const std::string prefix = "=?" + std::string(charset) + "?" + encoding + "?";
  std::string blank = piece.Blank;
  for (std::size_t at = 0; at < bytes.size();) {
    const bool first = at == 0;
    // Delimiters and what is glued to this word.
    auto fixed = [&](bool last) {
      return prefix.size() + 2 + (first ? piece.Open.size() : 0) + (last ? piece.Close.size() : 0);
    };
    std::size_t room = field.Room(blank.size());
    // Too little room for the delimiters and a character: a new line.
    if (room < fixed(false) + kLongestCharacter) {
      field.Fold();
      room = field.Room(blank.size());
    }
    room = std::min(room, kMaxEncodedWord + piece.Open.size() + piece.Close.size());
    std::size_t end = at;
    while (end < bytes.size()) {
      const std::size_t length = utf8 ? std::max<std::size_t>(1, Utf8SequenceLength(bytes.substr(end))) : 1;
      const std::size_t next = end + length;
      const std::string_view text = bytes.substr(at, next - at);
      const std::size_t encoded = encoding == 'Q' ? QLength(text) : BLength(text.size());
      if (end > at && encoded + fixed(next == bytes.size()) > room) break;
      end = next;
    }
    std::string word = first ? piece.Open : std::string();
    word += prefix;
    if (encoding == 'Q') {
      AppendQ(word, bytes.substr(at, end - at));
    } else {
      AppendB(word, bytes.substr(at, end - at));
    }
    word += "?=";
    if (end == bytes.size()) word += piece.Close;
    field.Add(blank, word);
    blank = " ";
    at = end;
  }
}

std::string Written(std::size_t nameLength, const std::vector<TPiece>& pieces) {
  TFoldedField field(nameLength);
  for (const TPiece& piece : pieces) {
    if (piece.Encoded) {
      AddEncoded(field, piece);
    } else {
      field.Add(piece.Blank, piece.Open + piece.Text + piece.Close);
    }
  }
  return field.Text();
}

// Whether AddWords encodes words with bytes above 127.
enum class TWords { Encoded, AsTheyAre };

// The words of `text` (without blanks at its ends) as pieces: runs of
// neighbouring words with bytes above 127 become one encoded piece, blanks
// between them included (unless `words` keeps them as they are); other
// words stay as they are.
void AddWords(std::string_view text, std::vector<TPiece>& pieces, TWords words = TWords::Encoded) {
  text = TrimBlanks(text);
  struct TWord {
    std::string_view Blank;
    std::string_view Text;
  };
  std::vector<TWord> found;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t begin = at;
    while (at < text.size() && IsBlank(text[at])) ++at;
    const std::size_t wordBegin = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    found.push_back({text.substr(begin, wordBegin - begin), text.substr(wordBegin, at - wordBegin)});
  }
  for (std::size_t i = 0; i < found.size();) {
    TPiece piece;
    if (i > 0) piece.Blank = found[i].Blank;
    std::size_t end = i + 1;
    if (words == TWords::AsTheyAre || IsAscii(found[i].Text)) {
      piece.Text = found[i].Text;
    } else {
      while (end < found.size() && !IsAscii(found[end].Text)) ++end;
      const char* from = found[i].Text.data();
      const char* to = found[end - 1].Text.data() + found[end - 1].Text.size();
      piece.Text.assign(from, to);
      piece.Encoded = true;
    }
    pieces.push_back(std::move(piece));
    i = end;
  }
}

// Where the angle-bracketed address of a mailbox starts (its last "<"
// outside quotes), or npos.
std::size_t AngleAddress(std::string_view mailbox) {
  std::size_t found = std::string_view::npos;
  bool quoted = false;
  for (std::size_t i = 0; i < mailbox.size(); ++i) {
    const char c = mailbox[i];
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '<' && !quoted) {
      found = i;
    }
  }
  return found;
}

// The text of a quoted string, quotes and backslashes taken off.
std::string Unquoted(std::string_view quoted) {
  std::string text;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 2 < quoted.size()) ++i;
    text += quoted[i];
  }
  return text;
}

// One mailbox of a list as pieces: its name encoded where it is not ASCII
// ("Jörg Müller <j@x>", "\"Müller, Jörg\" <j@x>", "j@x (Jörg)"), its
// address as it is.
void AddMailbox(std::string_view mailbox, std::vector<TPiece>& pieces) {
  mailbox = TrimBlanks(mailbox);
  if (mailbox.empty()) return;
  if (IsAscii(mailbox)) {
    AddWords(mailbox, pieces);
    return;
  }
  if (const std::size_t angle = AngleAddress(mailbox); angle != std::string_view::npos) {
    const std::string_view name = TrimBlanks(mailbox.substr(0, angle));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"' && !IsAscii(name)) {
      pieces.push_back({" ", Unquoted(name), true, {}, {}});
    } else {
      AddWords(name, pieces);
    }
    AddWords(mailbox.substr(angle), pieces, TWords::AsTheyAre);
    return;
  }
  // An address with its name in a comment after it.
  const std::size_t open = mailbox.find('(');
  if (open != std::string_view::npos && mailbox.back() == ')') {
    AddWords(mailbox.substr(0, open), pieces, TWords::AsTheyAre);
    const std::string_view comment = mailbox.substr(open + 1, mailbox.size() - open - 2);
    if (comment.find_first_of("()\\") == std::string_view::npos && !TrimBlanks(comment).empty()) {
      pieces.push_back({" ", std::string(TrimBlanks(comment)), true, "(", ")"});
      return;
    }
    AddWords(mailbox.substr(open), pieces, TWords::AsTheyAre);
    return;
  }
  AddWords(mailbox, pieces, TWords::AsTheyAre);  // an address of its own is never encoded
}

enum class TFieldKind { Unstructured, Addresses, Kept };

TFieldKind KindOf(std::string_view name) {
  for (const std::string_view text : {"Subject", "Comments", "Keywords", "Organization", "Summary"}) {
    if (EqualIgnoringAsciiCase(name, text)) return TFieldKind::Unstructured;
  }
  if (name.size() > 2 && EqualIgnoringAsciiCase(name.substr(0, 2), "X-")) return TFieldKind::Unstructured;
  for (const std::string_view text : {"From", "To", "Cc", "Bcc", "Reply-To", "Sender"}) {
    if (EqualIgnoringAsciiCase(name, text)) return TFieldKind::Addresses;
  }
  return TFieldKind::Kept;
}

// One field of the header: its lines (continuation lines included, line
// ends kept) and its name, empty for a line that is no field.
struct THeaderField {
  std::string_view Lines;
  std::string_view Name;
};

std::vector<THeaderField> HeaderFields(std::string_view header) {
  std::vector<THeaderField> fields;
  for (std::size_t at = 0; at < header.size();) {
    const std::size_t feed = header.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? header.size() : feed + 1;
    const std::string_view line = header.substr(at, end - at);
    if (IsBlank(line.front()) && !fields.empty()) {
      const THeaderField& last = fields.back();
      fields.back().Lines = std::string_view(last.Lines.data(), last.Lines.size() + line.size());
    } else {
      const std::size_t colon = line.find(':');
      std::string_view name = colon == std::string_view::npos ? std::string_view() : line.substr(0, colon);
      if (name.find_first_of(" \t\r\n") != std::string_view::npos) name = {};
      fields.push_back({line, name});
    }
    at = end;
  }
  return fields;
}

// The value of a field: the lines after its name unfolded, without the
// line end and the blanks at either end.
std::string Unfolded(const THeaderField& field) {
  std::string value;
  const std::string_view text = field.Lines.substr(field.Name.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') continue;
    value += text[i];
  }
  return std::string(TrimBlanks(value));
}

bool HasField(const std::vector<THeaderField>& fields, std::string_view name) {
  return std::any_of(fields.begin(), fields.end(),
                     [&](const THeaderField& field) { return EqualIgnoringAsciiCase(field.Name, name); });
}

}  // namespace

std::string EncodeUnstructured(std::string_view text, std::size_t nameLength) {
  std::vector<TPiece> pieces;
  AddWords(text, pieces);
  return Written(nameLength, pieces);
}

std::string EncodeAddressList(std::string_view text, std::size_t nameLength) {
  std::vector<TPiece> pieces;
  const std::vector<std::string_view> mailboxes = SplitAtListCommas(text);
  for (std::size_t i = 0; i < mailboxes.size(); ++i) {
    const std::size_t before = pieces.size();
    AddMailbox(mailboxes[i], pieces);
    if (i + 1 < mailboxes.size() && pieces.size() > before) pieces.back().Close += ',';
  }
  return Written(nameLength, pieces);
}

std::string AsOutgoingMessage(std::string_view message) {
  if (IsAscii(message)) return std::string(message);

  // The header lines end before the first empty line.
  std::size_t headerEnd = message.size();
  if (message.starts_with('\n')) {
    headerEnd = 0;
  } else if (const std::size_t blank = message.find("\n\n"); blank != std::string_view::npos) {
    headerEnd = blank + 1;
  }
  const std::string_view header = message.substr(0, headerEnd);
  const std::string_view rest = message.substr(headerEnd);
  const std::string_view body = rest.empty() ? rest : rest.substr(1);
  const std::vector<THeaderField> fields = HeaderFields(header);

  std::string out;
  out.reserve(message.size() + 128);
  for (const THeaderField& field : fields) {
    const TFieldKind kind = field.Name.empty() ? TFieldKind::Kept : KindOf(field.Name);
    if (kind == TFieldKind::Kept || IsAscii(field.Lines)) {
      out += field.Lines;
      continue;
    }
    const std::string value = Unfolded(field);
    const std::size_t nameLength = field.Name.size() + 1;
    out += field.Name;
    out += ':';
    out += kind == TFieldKind::Addresses ? EncodeAddressList(value, nameLength) : EncodeUnstructured(value, nameLength);
    if (field.Lines.ends_with('\n')) out += '\n';
  }
  if (!out.empty() && !out.ends_with('\n')) out += '\n';
  if (!HasField(fields, "MIME-Version")) out += "MIME-Version: 1.0\n";
  if (!HasField(fields, "Content-Type"))
    out += "Content-Type: text/plain; charset=" + std::string(CharsetOf(body)) + "\n";
  if (!HasField(fields, "Content-Transfer-Encoding")) out += "Content-Transfer-Encoding: 8bit\n";
  out += rest;
  return out;
}

}  // namespace tolvane
