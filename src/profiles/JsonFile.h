#pragma once
// The one JSON reader-writer of the program: every document is read whole and written whole.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <json/json.h>

namespace zv::json {

// Documents above this size read as missing: no profile comes anywhere near it.
inline constexpr std::size_t kMaxDocumentBytes = 16u * 1024u * 1024u;

// The whole file as bytes when it is a regular file of at most `limit` bytes; `ok` is false
// otherwise. Opened without blocking, so a FIFO or a device given as a file never stalls the caller.
std::string ReadFileBounded(const std::filesystem::path& path, std::size_t limit, bool& ok);

// The whole file as bytes; empty when it cannot be opened, is not a regular file, cannot be read
// completely or is larger than kMaxDocumentBytes.
std::string readjsonFile(const std::filesystem::path& path);

// The document in `text`; a null value when it is not valid JSON, nesting too deep for the reader
// included, with the reader's message in `error` when one is given. A leading UTF-8 byte-order mark
// is skipped. Never throws.
Json::Value ParseJson(std::string_view text, std::string* error = nullptr);

// The parsed document; a null value when the file is missing, empty, too large or not valid JSON
// (the reason in `error` when one is given). A leading UTF-8 byte-order mark is skipped.
Json::Value ReadJson(const std::filesystem::path& path, std::string* error = nullptr);

// Replaces the file with the value's styled text. The text goes to a temporary file in the same
// folder, is synced and renamed over the target, so a failure leaves the old file whole. A symbolic
// link is followed (the file it names is replaced, the link stays); a new file gets 0666 less the umask.
// Returns false when the document could not be written, or is larger than kMaxDocumentBytes
// (ReadJson would not read it back).
bool WriteJson(const std::filesystem::path& path, const Json::Value& value);

// Before a user file that cannot be read is replaced: its bytes are copied to "<name>.broken", so a
// hand edit gone wrong or a damaged file can still be recovered. No copy is ever overwritten: an
// older "<name>.broken" moves to "<name>.broken.1" (".2", ... up to 20); bytes some copy already
// holds are not copied again. Missing and empty files need no copy. Returns the copy's path, empty
// when none was made.
std::filesystem::path KeepBrokenCopy(const std::filesystem::path& path);

// Removes what WriteJson leaves behind when the program dies between creating its temporary file
// and renaming it (".<document>.XXXXXX" beside a document). Call it once for a folder before its
// documents are used, while nothing writes there. Returns how many files were removed.
int RemoveWriteLeftovers(const std::filesystem::path& folder);

// The local time as "%d_%02d_%02d_%02d_%02d_%02d_%03d": profile and macro identifiers.
std::string MakeTimeStamp();
std::string MakeTimeStamp(std::chrono::system_clock::time_point when);

// Reads that never throw: a value of the wrong type gives the default.
namespace get {
// The member when `obj` is an object holding `key` with a non-null value, else nullptr.
const Json::Value* member(const Json::Value& obj, const char* key);
// Element i when `arr` is an array holding a non-null element i, else nullptr.
const Json::Value* element(const Json::Value& arr, Json::ArrayIndex i);
// Numbers (integers, finite reals truncated, booleans as 0/1); anything else is 0.
long long asInt(const Json::Value& v);
// Zero is false, any other number true; anything else false.
bool asBool(const Json::Value& v);
// Strings only; anything else is empty.
std::string asString(const Json::Value& v);

// Shorthands for a member of an object: missing or wrong type gives the default.
long long intOf(const Json::Value& obj, const char* key);
bool boolOf(const Json::Value& obj, const char* key);
std::string stringOf(const Json::Value& obj, const char* key);
} // namespace get

// For writes: `v` made an object (a value of any other type is replaced) and returned.
Json::Value& asObject(Json::Value& v);
// For writes: `v` made an array (a value of any other type is replaced) and returned.
Json::Value& asArray(Json::Value& v);

} // namespace zv::json
