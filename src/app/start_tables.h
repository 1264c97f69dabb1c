#ifndef SHUDU_APP_START_TABLES_H_
#define SHUDU_APP_START_TABLES_H_

#include <filesystem>
#include <optional>
#include <string>

#include "ui/board_screen.h"

namespace shudu {

// Until the session opens the tables itself: reads every table file that is present in
// `folder` (表13, 表21, 表1, 表4, in the order the start opens them) and returns the first
// fault, naming the file. Files are only read, never changed.
std::optional<std::string> CheckStartTables(const std::filesystem::path& folder);

// The captions of Command17 and Command18 for the order mark in the catalogue's first record;
// anything but "排序1" … "排序3" leaves the design captions.
void ShowOrderMark(BoardScreen& screen, const std::string& mark);

// The mark read from 表4.dbf in `folder`, empty when there is none.
std::string ReadOrderMark(const std::filesystem::path& folder);

}  // namespace shudu

#endif  // SHUDU_APP_START_TABLES_H_
