/*
 * Gives each operating-system operation one UTF-8 interface, with a Windows body and a POSIX body
 * chosen at compile time. On Windows every path is converted to UTF-16 and passed to the
 * wide-character calls; on POSIX the bytes reach the system unchanged. The functions keep no state
 * between calls. A lock taken by LockFileExclusively lives in the handle it returns until
 * UnlockFile closes that handle. DecodeWithSystem finds an encoding through a code-page table on
 * Windows and through iconv elsewhere.
 */
#include "data/os_files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "data/text_encoding.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <iconv.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrelle::os {

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

// Copies each UTF-16 unit into a wchar_t, which is 16 bits on Windows, giving the string the wide
// calls expect.
std::wstring Wide(std::string_view utf8) {
  std::u16string units = Utf8ToUtf16(utf8);
  return std::wstring(units.begin(), units.end());
}

// Reads the wchar_t buffer as char16_t, which has the same width on Windows, and converts the
// units to UTF-8.
std::string Narrow(const wchar_t* text, size_t length) {
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

// Names of encodings (compared without case, '-', '_', '.' and ':') and their Windows code pages.
struct CodePageName {
  std::string_view name;
  UINT codePage;
};
// DecodeWithSystem searches this table with labels folded by FoldedLabel, so each name here is
// lowercase with no separators; several aliases share one code page.
constexpr CodePageName kCodePages[] = {
    {"windows1250", 1250}, {"cp1250", 1250},      {"windows1251", 1251}, {"cp1251", 1251},      {"windows1252", 1252},
    {"cp1252", 1252},      {"windows1253", 1253}, {"cp1253", 1253},      {"windows1254", 1254}, {"cp1254", 1254},
    {"windows1255", 1255}, {"cp1255", 1255},      {"windows1256", 1256}, {"cp1256", 1256},      {"windows1257", 1257},
    {"cp1257", 1257},      {"windows1258", 1258}, {"cp1258", 1258},      {"windows874", 874},   {"tis620", 874},
    {"iso88591", 28591},   {"latin1", 28591},     {"iso88592", 28592},   {"latin2", 28592},     {"iso88593", 28593},
    {"iso88594", 28594},   {"iso88595", 28595},   {"iso88596", 28596},   {"iso88597", 28597},   {"iso88598", 28598},
    {"iso88599", 28599},   {"latin5", 28599},     {"iso885913", 28603},  {"iso885915", 28605},  {"latin9", 28605},
    {"koi8r", 20866},      {"koi8u", 21866},      {"ibm437", 437},       {"cp437", 437},        {"ibm850", 850},
    {"cp850", 850},        {"ibm852", 852},       {"cp852", 852},        {"ibm866", 866},       {"cp866", 866},
    {"shiftjis", 932},     {"sjis", 932},         {"windows31j", 932},   {"cp932", 932},        {"eucjp", 20932},
    {"gb2312", 936},       {"gbk", 936},          {"cp936", 936},        {"gb18030", 54936},    {"big5", 950},
    {"cp950", 950},        {"euckr", 949},        {"cp949", 949},        {"macintosh", 10000},  {"usascii", 20127},
    {"ascii", 20127},
};

// Drops the separator characters and lowercases the rest, so "ISO-8859-1", "iso_8859-1" and
// "ISO8859:1" all become "iso88591".
std::string FoldedLabel(std::string_view label) {
  std::string out;
  for (char c : label)
    if (c != '-' && c != '_' && c != '.' && c != ':') out += c;
  return AsciiLower(out);
}

}  // namespace

// Builds the path from a char8_t string so the bytes are read as UTF-8 rather than in the ANSI
// code page; the cast only relabels the bytes.
fs::path PathFromUtf8(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// u8string gives the path as UTF-8 whatever the code page is, and the result is relabelled as
// plain chars.
std::string Utf8FromPath(const fs::path& path) {
  std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// A leading slash or backslash counts, which covers rooted "\x" and UNC "//server/x". A drive
// letter needs a separator after the colon, so "C:x" is relative.
bool IsAbsolutePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.front() == '/' || path.front() == '\\') return true;
  bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
               path[1] == ':' && (path[2] == '/' || path[2] == '\\');
  return drive;
}

FileStatus QueryFile(const std::string& path) {
  FileStatus status;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A failed query leaves the status at its defaults: kind Missing, size 0.
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return status;
  // Folder is tested before device; anything with neither attribute is a file.
  status.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder
                : (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)  ? FileKind::Other
                                                                   : FileKind::File;
  // The size arrives in two 32-bit halves, which are joined into one 64-bit value.
  status.size = static_cast<int64_t>((uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
  // 100-nanosecond ticks since 1601, made seconds and nanoseconds since 1970.
  int64_t ticks =
      static_cast<int64_t>((uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime) -
      116444736000000000;
  // Ten million 100-ns ticks make one second. For example, 25,000,000 ticks give 2 s with a
  // remainder of 5,000,000, and 5,000,000 × 100 is 500,000,000 ns.
  status.modifiedSec = ticks / 10000000;
  status.modifiedNsec = ticks % 10000000 * 100;
  return status;
}

// _O_BINARY stops the C runtime from translating line endings, and _O_NOINHERIT keeps the
// descriptor out of child processes.
int OpenForReading(const std::string& path) { return _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT); }

int CreateForWriting(const std::string& path) {
  // On Windows the mode only decides whether a created file is read-only; read plus write leaves
  // it writable.
  return _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

std::optional<int64_t> RegularFileSize(int fd) {
  struct _stat64 st {};
  // Anything that cannot be queried, or is not a regular file (such as a pipe or device), gives no
  // size.
  if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

// No positional read here: the stream owns its descriptor, so seeking first is the same.
int64_t ReadAt(int fd, void* buffer, size_t size, int64_t offset) {
  // Seeking moves the descriptor's own position, unlike pread on POSIX; a failed seek returns -1
  // before any read.
  if (_lseeki64(fd, offset, SEEK_SET) < 0) return -1;
  // _read takes an unsigned count and returns an int, so one call asks for at most 2^30 bytes; the
  // result may be shorter than size.
  unsigned count = static_cast<unsigned>(size < (1u << 30) ? size : (1u << 30));
  return _read(fd, buffer, count);
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // Each _write call is capped at 2^30 bytes so its int result can hold the count, and the loop
    // advances by what was actually written.
    unsigned chunk = static_cast<unsigned>(size < (1u << 30) ? size : (1u << 30));
    int n = _write(fd, bytes, chunk);
    // A negative result ends with false; bytes already written stay in the file.
    if (n < 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// _commit is FlushFileBuffers on the descriptor's handle.
bool FlushToDisk(int fd) { return _commit(fd) == 0; }

bool CloseFile(int fd) { return _close(fd) == 0; }

bool RemoveFile(const std::string& path) { return _wunlink(Wide(path).c_str()) == 0; }

bool LinkFile(const std::string& target, const std::string& link) {
  // CreateHardLinkW takes the new name first and the existing file second, the reverse of this
  // function's arguments.
  return CreateHardLinkW(Wide(link).c_str(), Wide(target).c_str(), nullptr) != 0;
}

// Write-through: the move is on the disk when the call returns.
bool RenameReplacing(const std::string& from, const std::string& to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The write-through move has already put the folder's entries on the disk.
void FlushFolder(const std::string&) {}

// The wide fopen takes a wide mode string as well; "wb" avoids text-mode line translation.
std::FILE* OpenStdioForWriting(const std::string& path) { return _wfopen(Wide(path).c_str(), L"wb"); }

// The 64-bit forms are used because fseek and ftell take a long, which is 32 bits on Windows.
int SeekStdio(std::FILE* file, int64_t offset, int whence) { return _fseeki64(file, offset, whence); }

int64_t TellStdio(std::FILE* file) { return _ftelli64(file); }

FileLockResult LockFileExclusively(const std::string& path, intptr_t& handle) {
  // OPEN_ALWAYS creates the lock file when it is missing, and the broad share flags let others
  // open or delete it; only the byte-range lock below excludes anyone.
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FileLockResult::Failed;
  OVERLAPPED start{};
  // Locks one byte at offset 0 (the zeroed OVERLAPPED) exclusively, failing at once instead of
  // waiting when another handle holds it.
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
    handle = reinterpret_cast<intptr_t>(file);
    return FileLockResult::Taken;
  }
  // The error is taken before CloseHandle runs. Only a lock violation means another holder; any
  // other error is a plain failure.
  const DWORD error = GetLastError();
  CloseHandle(file);
  return error == ERROR_LOCK_VIOLATION ? FileLockResult::HeldElsewhere : FileLockResult::Failed;
}

// Closing the handle releases the lock.
void UnlockFile(intptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

int ProcessId() { return _getpid(); }

bool SetEnvironment(const std::string& name, const std::string& value) {
  return _putenv_s(name.c_str(), value.c_str()) == 0;
}

std::string ExecutablePath() {
  // Starts with MAX_PATH wide characters. A result that fills the buffer means the path was cut,
  // so the buffer doubles and the call repeats.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return Narrow(buffer.data(), n);
    // Growth ends once the buffer passes 32768 characters: 260 reaches 33,280 after seven
    // doublings, and if that is still filled the result is "".
    if (buffer.size() > 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string UserDataBase() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  // An unset or empty APPDATA gives "", which GetUserDataPath treats as having no user folder.
  if (!appData || !*appData) return {};
  return Narrow(appData, std::wcslen(appData));
}

bool DecodeWithSystem(const std::string& label, std::string_view bytes, std::string& out) {
  // UTF-16 needs no entry: a declaration readable as ASCII is never in it (see xml_storage.cpp).
  std::string folded = FoldedLabel(label);
  // 0 means no match, since no code page in the table is 0.
  UINT codePage = 0;
  for (const CodePageName& entry : kCodePages)
    if (entry.name == folded) codePage = entry.codePage;
  // MultiByteToWideChar takes an int length, so larger inputs are refused.
  if (codePage == 0 || bytes.size() > INT_MAX) return false;
  out.clear();
  if (bytes.empty()) return true;
  int length = static_cast<int>(bytes.size());
  // This first call has no buffer and only measures. MB_ERR_INVALID_CHARS makes bytes that are
  // invalid in the code page fail instead of becoming replacement characters.
  int wide = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (wide <= 0) return false;
  std::wstring units(static_cast<size_t>(wide), L'\0');
  // The second call fills the measured buffer; any other count is treated as failure.
  if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, units.data(), wide) != wide)
    return false;
  out = Narrow(units.data(), units.size());
  return true;
}

#else  // POSIX

// POSIX paths are byte strings, so UTF-8 passes through unchanged.
fs::path PathFromUtf8(const std::string& utf8) { return fs::path(utf8); }

std::string Utf8FromPath(const fs::path& path) { return path.string(); }

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

FileStatus QueryFile(const std::string& path) {
  FileStatus status;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return status;
  // stat follows links, so a link reports its target's kind; anything neither regular nor a folder
  // is Other.
  status.kind = S_ISREG(st.st_mode) ? FileKind::File : S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
  status.size = static_cast<int64_t>(st.st_size);
  // st_mtim carries the modification time with its nanosecond part.
  status.modifiedSec = static_cast<int64_t>(st.st_mtim.tv_sec);
  status.modifiedNsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return status;
}

int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

int CreateForWriting(const std::string& path) {
  // The 0644 mode is further reduced by the process umask.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

std::optional<int64_t> RegularFileSize(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

int64_t ReadAt(int fd, void* buffer, size_t size, int64_t offset) {
  for (;;) {
    // pread reads at the offset without moving the descriptor's position. A signal restarts the
    // call, other errors return -1, and 0 means end of file.
    ssize_t n = ::pread(fd, buffer, size, offset);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop continues from where it stopped, and
    // EINTR retries the same remainder.
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool FlushToDisk(int fd) { return ::fsync(fd) == 0; }

bool CloseFile(int fd) { return ::close(fd) == 0; }

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool LinkFile(const std::string& target, const std::string& link) { return ::link(target.c_str(), link.c_str()) == 0; }

bool RenameReplacing(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

void FlushFolder(const std::string& folder) {
  // O_DIRECTORY refuses anything but a folder, and fsync on it puts the folder's entries on the
  // disk. Failures pass silently, since nothing is returned.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::FILE* OpenStdioForWriting(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

// fseeko and ftello take off_t rather than long.
int SeekStdio(std::FILE* file, int64_t offset, int whence) { return fseeko(file, offset, whence); }

int64_t TellStdio(std::FILE* file) { return static_cast<int64_t>(ftello(file)); }

// flock, not fcntl: its lock belongs to the open file, so a second descriptor of this process is
// refused too, and it ends with the last descriptor (at the latest when the process dies).
FileLockResult LockFileExclusively(const std::string& path, intptr_t& handle) {
  // The file is opened read-write and created when missing, so there is always something to lock;
  // its content is never touched here.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return FileLockResult::Failed;
  for (;;) {
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      handle = fd;
      return FileLockResult::Taken;
    }
    // A signal interrupts only the call, so it is tried again.
    if (errno == EINTR) continue;
    // errno is saved before close runs, so close cannot overwrite it.
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? FileLockResult::HeldElsewhere : FileLockResult::Failed;
  }
}

// Closing the descriptor releases the lock.
void UnlockFile(intptr_t handle) { ::close(static_cast<int>(handle)); }

int ProcessId() { return static_cast<int>(::getpid()); }

bool SetEnvironment(const std::string& name, const std::string& value) {
  return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

std::string ExecutablePath() {
  std::error_code ec;
  // /proc/self/exe is a link to the running program on Linux; where it cannot be read, the error
  // gives "".
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::string UserDataBase() {
  // XDG_DATA_HOME wins when it is set and non-empty; otherwise the XDG default under HOME is used.
  // An empty variable counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share";
  return {};
}

bool DecodeWithSystem(const std::string& label, std::string_view bytes, std::string& out) {
  // iconv_open takes the target first and the source second; an unknown label makes it fail, and
  // the function returns false.
  iconv_t cd = iconv_open("UTF-8", label.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // Starts with room for three UTF-8 bytes per input byte plus 64; if that is too little, E2BIG
  // below doubles it.
  out.assign(bytes.size() * 3 + 64, '\0');
  // iconv's input pointer is not const, but iconv only advances it and never writes through it.
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  size_t produced = 0;
  bool ok = true;
  bool flushed = false;
  while (ok && !flushed) {
    char* outPtr = out.data() + produced;
    size_t outLeft = out.size() - produced;
    // Once the input is used up, one more call writes any pending shift sequence.
    bool flushing = inLeft == 0;
    size_t result =
        flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft) : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // produced is taken before any resize, and the next pass rebuilds outPtr and outLeft from it,
    // so growing the string keeps the written bytes and leaves no stale pointer.
    produced = out.size() - outLeft;
    if (result == static_cast<size_t>(-1)) {
      // E2BIG only means the output is full: the input consumed so far stays consumed and the loop
      // resumes after doubling. Any other error, such as an invalid or incomplete sequence, ends
      // with false.
      if (errno == E2BIG)
        out.resize(out.size() * 2);
      else
        ok = false;
    } else if (flushing) {
      // The flush is the last call; the loop ends after it succeeds.
      flushed = true;
    }
  }
  iconv_close(cd);
  // On failure, out is left empty.
  out.resize(ok ? produced : 0);
  return ok;
}

#endif

}  // namespace kestrelle::os
