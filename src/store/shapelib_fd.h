#ifndef SHUDU_STORE_SHAPELIB_FD_H_
#define SHUDU_STORE_SHAPELIB_FD_H_

#include <shapefil.h>

#include <string>

namespace shudu {

// shapelib opens its files by name, rewrites the name's extension, and its hooks carry no user
// data. So that it works on exactly the file this library opened (the checked file when
// reading, the fresh temporary file when writing), the open descriptor travels in the name:
// "shudu-fd:<n>". shapelib turns it into "shudu-fd:<n>.dbf" and asks for "shudu-fd:<n>.cpg"
// beside it; the hooks open a duplicate of descriptor n for the first and nothing for the
// second. The hooks also remove no file (shapelib deletes a stale ".cpg" when it creates a
// table) and print nothing: errors reach the caller as values.
std::string ShapelibNameForFd(int fd);
SAHooks ShapelibFdHooks();

}  // namespace shudu

#endif  // SHUDU_STORE_SHAPELIB_FD_H_
