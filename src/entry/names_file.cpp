#include "entry/names_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <sstream>

namespace vimora {

namespace {

constexpr int endOfText = std::char_traits<char>::eof();
constexpr char dosEndOfFile = '\x1a';

bool isLineEnd(int c) { return c == '\n' || c == '\r'; }
bool isBlank(int c) { return c == ' ' || c == '\t'; }
bool isContinuationByte(int c) { return (c & 0xC0) == 0x80; }

// Reads fields one after the other from a stream of bytes.
class FieldReader {
public:
    explicit FieldReader(std::istream& in) : buffer_(in.rdbuf()) {}

    // The line (from 1) of the next byte; CR LF, LF and a lone CR end a line.
    int line() const { return line_; }

    // Skips what may stand before a field; false at the end of the text.
    bool moveToField() {
        for (;;) {
            const int c = peek();
            if (c == endOfText) return false;
            if (!isBlank(c) && !isLineEnd(c)) return true;
            take();
        }
    }

    // Reads one field; the caller has checked that one starts here.
    std::string readField() {
        std::string field;
        std::size_t letters = 0;
        bool full = false;
        auto keep = [&](int c) {
            if (full) return;
            if (!isContinuationByte(c)) {
                if (letters == namesFieldLetters) {
                    full = true;
                    return;
                }
                ++letters;
            }
            field += static_cast<char>(c);
        };
        if (peek() == '"') {
            take();
            for (;;) {
                const int c = peek();
                if (c == endOfText || isLineEnd(c)) break;
                take();
                if (c == '"') {
                    if (peek() != '"') break;
                    take();
                }
                keep(c);
            }
            while (peek() != endOfText && peek() != ',' && !isLineEnd(peek())) take();
        } else {
            while (peek() != endOfText && peek() != ',' && !isLineEnd(peek())) keep(take());
        }
        if (peek() == ',') take();
        return field;
    }

private:
    int peek() {
        if (!buffer_) return endOfText;
        const int c = buffer_->sgetc();
        return c == dosEndOfFile ? endOfText : c;
    }
    int take() {
        const int c = peek();
        if (c != endOfText) {
            buffer_->sbumpc();
            if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
        }
        return static_cast<unsigned char>(c);
    }

    std::streambuf* buffer_;
    int line_ = 1;
};

// Reads the next record; false when the text ends before it begins. A
// record cut short by the end of the text says where it began and how many
// fields it had.
bool readRecord(FieldReader& reader, NamesRecord& record, bool& cutShort, int* firstLine = nullptr,
                std::size_t* fieldsRead = nullptr) {
    record = NamesRecord{};
    cutShort = false;
    if (!reader.moveToField()) return false;
    if (firstLine != nullptr) *firstLine = reader.line();
    for (std::size_t f = 0; f < namesFieldCount; ++f) {
        if (f > 0 && !reader.moveToField()) {
            cutShort = true;
            if (fieldsRead != nullptr) *fieldsRead = f;
            return true;
        }
        record[f] = reader.readField();
    }
    return true;
}

bool needsQuotes(const std::string& field) {
    return field.empty() || field.find_first_of(",\"") != std::string::npos || isBlank(field.front()) ||
           isBlank(field.back());
}

// What appending needs to know of the old file.
struct OldFile {
    bool exists = false;
    mode_t mode = 0644;
};

// Checks that the old file (if any) is a regular, readable file that ends
// between records, with nothing after a Ctrl-Z but the end of the file.
std::optional<OldFile> examineOldFile(const std::string& path) {
    OldFile old;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return old;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    old.exists = true;
    old.mode = info.st_mode & 07777;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    FieldReader reader(in);
    NamesRecord record;
    bool cutShort = false;
    while (readRecord(reader, record, cutShort))
        if (cutShort) return std::nullopt;
    if (in.bad()) return std::nullopt;
    if (in.peek() == dosEndOfFile) {
        in.get();
        if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    }
    return old;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the old content (without a final Ctrl-Z) and the new line into fd.
bool writeNewContent(int fd, const std::string& path, bool oldExists, const std::string& line) {
    char last = '\n';
    bool crlf = false;
    if (oldExists) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::string chunk(1 << 16, '\0');
        while (in) {
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            std::string part = chunk.substr(0, static_cast<std::size_t>(in.gcount()));
            if (const std::size_t stop = part.find(dosEndOfFile); stop != std::string::npos) part.resize(stop);
            if (part.empty()) continue;
            if (part.find('\r') != std::string::npos) crlf = true;
            last = part.back();
            if (!writeAll(fd, part)) return false;
        }
        if (in.bad()) return false;
    }
    const std::string lineEnd = crlf ? "\r\n" : "\n";
    std::string tail = isLineEnd(last) ? std::string() : lineEnd;
    tail += line + lineEnd;
    return writeAll(fd, tail);
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

NamesContent readNamesRecords(std::istream& in, std::size_t capacity) {
    NamesContent content;
    FieldReader reader(in);
    NamesRecord record;
    bool cutShort = false;
    int firstLine = 0;
    std::size_t fieldsRead = 0;
    while (content.records.size() < capacity && readRecord(reader, record, cutShort, &firstLine, &fieldsRead)) {
        content.records.push_back(record);
        if (cutShort) {
            content.endedInsideRecord = true;
            content.cutRecordLine = firstLine;
            content.cutRecordFields = fieldsRead;
            break;
        }
    }
    return content;
}

NamesContent parseNamesText(std::string_view text, std::size_t capacity) {
    std::istringstream in{std::string(text)};
    return readNamesRecords(in, capacity);
}

std::optional<NamesContent> readNamesFile(const std::string& path, std::size_t capacity) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    NamesContent content = readNamesRecords(in, capacity);
    if (in.bad()) return std::nullopt;
    return content;
}

std::string namesRecordLine(const NamesRecord& record) {
    std::string line;
    for (std::size_t f = 0; f < namesFieldCount; ++f) {
        if (f > 0) line += ',';
        const std::string& field = record[f];
        if (!needsQuotes(field)) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line;
}

bool appendNamesRecord(const std::string& path, const NamesRecord& record) {
    const std::optional<OldFile> old = examineOldFile(path);
    if (!old) return false;
    std::string temporary = directoryOf(path) + "/.NAMES.FIL.XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool written = writeNewContent(fd, path, old->exists, namesRecordLine(record));
    written = written && ::fchmod(fd, old->mode) == 0 && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace vimora
