#include <fcntl.h>
#include <shapefil.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "store/dbf_file.h"
#include "store/dbf_layout.h"
#include "store/file_util.h"
#include "store/gbk.h"
#include "store/shapelib_fd.h"

namespace shudu {
namespace {

// A fixed date of last update keeps rewrites of an unchanged table byte-identical.
constexpr int kYearSince1900 = 100;
constexpr int kMonth = 1;
constexpr int kDay = 1;
constexpr uint8_t kGbkLanguageDriver = 0x7A;
constexpr char kGbkCodePage[] = "LDID/122";  // tells shapelib to put 0x7A in the header
constexpr int kTempAttempts = 100;

// The table as it goes to disk: GBK names and the bytes of all records.
struct Encoded {
  std::vector<std::string> names;
  std::string records;
  int record_length = 1;
};

std::string FieldAt(int record, const FieldSpec& field) {
  return "record " + std::to_string(record + 1) + ", field '" + field.name + "'";
}

std::optional<std::string> EncodeValue(const FieldSpec& field, const DbfTable::Value& value,
                                       GbkCodec& codec, std::string& out) {
  std::string bytes;
  if (field.type == FieldType::kNumeric) {
    bytes = std::to_string(std::get<int64_t>(value));
    // The zero decimals are left off a number they would push past the width: a field of
    // width 3 with one decimal may hold " 10" as read from a file, and reads it back the same.
    if (field.decimals > 0 &&
        bytes.size() + 1 + field.decimals <= static_cast<size_t>(field.width)) {
      bytes += "." + std::string(field.decimals, '0');
    }
    if (bytes.size() > static_cast<size_t>(field.width)) {
      return ": the number " + bytes + " does not fit in " + std::to_string(field.width) +
             " characters";
    }
    out.append(field.width - bytes.size(), ' ');
    out += bytes;
    return std::nullopt;
  }
  const std::string& text = std::get<std::string>(value);
  std::optional<std::string> gbk = codec.ToGbk(text);
  if (!gbk) return ": the text \"" + text + "\" does not convert to GBK";
  if (gbk->size() > static_cast<size_t>(field.width)) {
    return ": the text \"" + text + "\" takes " + std::to_string(gbk->size()) +
           " GBK bytes, the field holds " + std::to_string(field.width);
  }
  out += *gbk;
  out.append(field.width - gbk->size(), ' ');
  return std::nullopt;
}

std::optional<std::string> Encode(const DbfTable& table, GbkCodec& codec, Encoded* out) {
  const Schema& schema = table.schema();
  if (std::optional<std::string> fault = CheckSchema(schema)) return fault;
  for (const FieldSpec& f : schema) {
    out->names.push_back(*codec.ToGbk(f.name));  // CheckSchema converted it already
    out->record_length += f.width;
  }
  out->records.reserve(static_cast<size_t>(out->record_length) * table.record_count());
  for (int r = 0; r < table.record_count(); ++r) {
    out->records += table.IsDeleted(r) ? '*' : ' ';
    for (int f = 0; f < table.field_count(); ++f) {
      if (std::optional<std::string> fault =
              EncodeValue(schema[f], table.ValueAt(r, f), codec, out->records)) {
        return FieldAt(r, schema[f]) + *fault;
      }
    }
  }
  return std::nullopt;
}

// The temporary file beside the target; removed again unless Keep() is called.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& target) {
    std::random_device random;
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(random()));
      std::filesystem::path candidate = target;
      candidate += suffix;
      int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        path_ = candidate;
        fd_ = std::make_unique<UniqueFd>(fd);
        // Locked while it exists, so that the clean-up of a killed write's files
        // (RemoveLeftoverTempFiles) passes over it; the copy keeps the lock after Close().
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) lock_ = std::make_unique<UniqueFd>(dup(fd));
        return;
      }
      error_ = errno;
      if (error_ != EEXIST) return;
    }
  }
  ~TempFile() {
    if (!fd_) return;
    fd_->Close();
    if (!kept_) unlink(path_.c_str());
    lock_.reset();
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool created() const { return fd_ != nullptr; }
  int error() const { return error_; }
  int fd() const { return fd_->get(); }
  bool Close() { return fd_->Close(); }
  const std::filesystem::path& path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  std::unique_ptr<UniqueFd> fd_;
  std::unique_ptr<UniqueFd> lock_;
  int error_ = 0;
  bool kept_ = false;
};

// How long a rewrite waits for another writer's rename of the same file.
constexpr auto kReplaceWait = std::chrono::seconds(5);

// Puts the finished temporary file in place of `target`, but only over the file `expected`
// describes. The look and the rename are one step for every writer of this library: each
// holds a flock on the file it replaces from the look to the rename, and checks after getting
// it that the file is still the one at the path; a file that was missing must still be missing
// (the rename refuses to replace one).
WriteResult ReplaceChecked(const std::filesystem::path& path, const std::filesystem::path& temp,
                           const std::filesystem::path& target, const FileStamp& expected) {
  auto conflict = [&] {
    return WriteResult::Conflict(FileError(
        path, expected.exists ? "not written: another program changed it since it was read"
                              : "not written: another program created it meanwhile"));
  };
  if (!expected.exists) {
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return WriteResult::Ok();
    }
    if (errno == EEXIST) return conflict();
    if (errno != EINVAL && errno != ENOSYS) {
      return WriteResult::Error(FileError(
          path, "not written: the temporary file cannot replace it: " + ErrnoText(errno)));
    }
    // A file system without the no-replace rename: the look below, then a plain rename.
  }
  UniqueFd guard(open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (guard.valid()) {
    const auto until = std::chrono::steady_clock::now() + kReplaceWait;
    while (flock(guard.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) break;  // no locks here: the look alone
      if (std::chrono::steady_clock::now() >= until) {
        return WriteResult::Error(
            FileError(path, "not written: another program is writing it right now"));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    struct stat locked, now;
    if (fstat(guard.get(), &locked) != 0 || stat(target.c_str(), &now) != 0 ||
        locked.st_ino != now.st_ino || locked.st_dev != now.st_dev) {
      return conflict();  // replaced while this writer waited
    }
  } else if (errno != ENOENT) {
    return WriteResult::Error(
        FileError(path, "not written: it cannot be read to see whether it changed"));
  }
  std::optional<FileStamp> current = StampOf(target);
  if (!current) {
    return WriteResult::Error(
        FileError(path, "not written: it cannot be read to see whether it changed"));
  }
  if (*current != expected) return conflict();
  if (rename(temp.c_str(), target.c_str()) != 0) {
    return WriteResult::Error(
        FileError(path, "not written: the temporary file cannot replace it: " + ErrnoText(errno)));
  }
  return WriteResult::Ok();
}

std::optional<std::string> WriteWithShapelib(int fd, const Encoded& encoded, const Schema& schema,
                                             int record_count) {
  SAHooks hooks = ShapelibFdHooks();
  DBFHandle dbf = DBFCreateLL(ShapelibNameForFd(fd).c_str(), kGbkCodePage, &hooks);
  if (dbf == nullptr) return std::string("shapelib cannot create the table");
  std::optional<std::string> fault;
  for (size_t f = 0; f < schema.size() && !fault; ++f) {
    char type = schema[f].type == FieldType::kNumeric ? 'N' : 'C';
    if (DBFAddNativeFieldType(dbf, encoded.names[f].c_str(), type, schema[f].width,
                              schema[f].decimals) < 0) {
      fault = "shapelib refuses field '" + schema[f].name + "'";
    }
  }
  DBFSetLastModifiedDate(dbf, kYearSince1900, kMonth, kDay);
  for (int r = 0; r < record_count && !fault; ++r) {
    // shapelib only copies from the tuple.
    char* tuple =
        const_cast<char*>(encoded.records.data()) + static_cast<size_t>(r) * encoded.record_length;
    if (!DBFWriteTuple(dbf, r, tuple)) fault = "record " + std::to_string(r + 1) + " failed";
  }
  DBFClose(dbf);
  return fault;
}

// DBFClose() reports no error, so a write that failed late (a full disk, a size limit) shows
// only in the file: it must hold exactly the header and records that were meant.
std::optional<std::string> Verify(int fd, const Encoded& encoded, const Schema& schema,
                                  int record_count, std::string& bytes) {
  struct stat st;
  if (fstat(fd, &st) != 0) return "cannot be examined: " + ErrnoText(errno);
  uint64_t size = static_cast<uint64_t>(st.st_size);
  uint64_t expected =
      32 + 32 * schema.size() + 1 + uint64_t(encoded.record_length) * record_count + 1;
  if (size != expected) {
    return "holds " + std::to_string(size) + " bytes instead of " + std::to_string(expected);
  }
  if (!ReadWhole(fd, size, bytes)) return "cannot be read back: " + ErrnoText(errno);
  DbfLayout layout;
  if (std::optional<std::string> fault =
          ParseDbfLayout(bytes, size, static_cast<uint8_t>(bytes.back()), &layout)) {
    return fault;
  }
  bool same = layout.version == 0x03 && layout.record_count == uint32_t(record_count) &&
              layout.language_driver == kGbkLanguageDriver &&
              layout.fields.size() == schema.size() && bytes[1] == kYearSince1900 &&
              bytes[2] == kMonth && bytes[3] == kDay &&
              bytes.compare(layout.header_length, encoded.records.size(), encoded.records) == 0;
  for (size_t f = 0; same && f < schema.size(); ++f) {
    const DbfFieldLayout& got = layout.fields[f];
    same = got.raw_name == encoded.names[f] && got.width == schema[f].width &&
           got.decimals == schema[f].decimals &&
           got.type == (schema[f].type == FieldType::kNumeric ? 'N' : 'C');
  }
  if (!same) return std::string("does not hold the table that was written");
  return std::nullopt;
}

void SyncDirectory(const std::filesystem::path& dir) {
  // Makes the rename durable. The new file is in place already, so a failure here is not
  // reported as a failed write.
  UniqueFd fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) fsync(fd.get());
}

}  // namespace

std::filesystem::path WriteTarget(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  // As many links as the system itself follows before it gives up (ELOOP).
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) break;
    std::filesystem::path link = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return FileStamp{};
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string bytes;
  if (!ReadWhole(fd.get(), static_cast<uint64_t>(st.st_size), bytes)) return std::nullopt;
  return FileStamp{true, bytes.size(), StampTime(st), HashBytes(bytes)};
}

WriteResult WriteTable(const std::filesystem::path& path, const DbfTable& table,
                       const FileStamp* expected) {
  GbkCodec codec;
  Encoded encoded;
  if (std::optional<std::string> fault = Encode(table, codec, &encoded)) {
    return WriteResult::Error(FileError(path, "not written: " + *fault));
  }
  // A link named as the table stays a link: the file it names is the one replaced.
  const std::filesystem::path target = WriteTarget(path);
  struct stat old;
  bool replacing = stat(target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) {
    return WriteResult::Error(FileError(path, "not written: it " + NotRegularFile(old.st_mode)));
  }
  if (replacing && access(target.c_str(), W_OK) != 0) {
    return WriteResult::Error(FileError(path, "not written: the file is read-only"));
  }

  TempFile temp(target);
  if (!temp.created()) {
    return WriteResult::Error(FileError(
        path,
        "not written: no temporary file can be created beside it: " + ErrnoText(temp.error())));
  }
  if (replacing) fchmod(temp.fd(), old.st_mode & 07777);

  auto failed = [&](const std::string& what) {
    return WriteResult::Error(FileError(
        path, "not written: the temporary file " + temp.path().filename().string() + " " + what));
  };
  if (std::optional<std::string> fault =
          WriteWithShapelib(temp.fd(), encoded, table.schema(), table.record_count())) {
    return failed("could not be written: " + *fault);
  }
  std::string written;
  if (std::optional<std::string> fault =
          Verify(temp.fd(), encoded, table.schema(), table.record_count(), written)) {
    return failed(*fault);
  }
  if (fsync(temp.fd()) != 0) return failed("cannot be flushed to disk: " + ErrnoText(errno));
  struct stat fresh;
  if (fstat(temp.fd(), &fresh) != 0) return failed("cannot be examined: " + ErrnoText(errno));
  if (!temp.Close()) return failed("cannot be closed: " + ErrnoText(errno));
  if (expected != nullptr) {
    WriteResult replaced = ReplaceChecked(path, temp.path(), target, *expected);
    if (!replaced.ok()) return replaced;
  } else if (rename(temp.path().c_str(), target.c_str()) != 0) {
    return WriteResult::Error(
        FileError(path, "not written: the temporary file cannot replace it: " + ErrnoText(errno)));
  }
  temp.Keep();
  std::filesystem::path dir = target.parent_path();
  SyncDirectory(dir.empty() ? std::filesystem::path(".") : dir);
  return WriteResult::Ok(FileStamp{true, written.size(), StampTime(fresh), HashBytes(written)});
}

}  // namespace shudu
