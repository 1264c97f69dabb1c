/*
 * Shows the records of a DbfTable in a Qt item view and writes edits back to it. Two index lists
 * do the mapping: rows_ turns a grid row into a record number and fields_ a grid column into a
 * field number; both are filled in the constructor and then left alone. Reads and edits go through
 * these lists to the table, so no cell value is held here. After a write the model emits the
 * change signals that make a view read the cells again.
 */
#include "gui/dbf_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <charconv>
#include <stdexcept>

#include "store/gbk.h"

namespace shudu {

namespace {

const QColor kDeletedText(150, 150, 150);

// A number the field can hold: optional sign and digits, at most `width` characters.
bool ParseNumber(const std::string& text, int width, int64_t& out) {
  if (text.empty() || static_cast<int>(text.size()) > width) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a minus sign but no plus, so the plus is skipped by hand. It still counts
  // towards the width: "+12" is refused for a field of width 2.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, out);
  // ptr falls short of the end for a text such as "12a" or "1.5", and ec reports a number too
  // large for int64_t; both are refused.
  return ec == std::errc() && ptr == last;
}

}  // namespace

// The table is kept by reference, so it must outlive the model.
DbfTableModel::DbfTableModel(DbfTable& table, const std::vector<std::string>& columns,
                             QObject* parent)
    : QAbstractTableModel(parent), table_(table), rows_(table.VisibleRecords()) {
  if (columns.empty()) {
    for (int f = 0; f < table.field_count(); ++f) fields_.push_back(f);
  } else {
    for (const std::string& name : columns) {
      const std::optional<int> f = table.FieldIndex(name);
      if (!f) throw std::out_of_range("grid column " + name + " is no field of the table");
      fields_.push_back(*f);
    }
  }
}

int DbfTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DbfTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

int DbfTableModel::RowOf(int record) const {
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    if (rows_[row] == record) return row;
  }
  return -1;
}

QVariant DbfTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int record = rows_.at(index.row());
  const int field = fields_.at(index.column());
  const bool numeric = table_.schema()[field].type == FieldType::kNumeric;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      if (numeric) return QString::number(table_.Number(record, field));
      return QString::fromStdString(table_.Text(record, field));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(
          Qt::Alignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    case Qt::ForegroundRole:
      if (table_.IsDeleted(record)) return QBrush(kDeletedText);
      return {};
    case Qt::FontRole:
      if (table_.IsDeleted(record)) {
        QFont font;
        font.setStrikeOut(true);
        return font;
      }
      return {};
    default:
      return {};
  }
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    return QString::fromStdString(table_.schema().at(fields_.at(section)).name);
  }
  // The row header carries the deletion mark, as the grids of dBASE programs do.
  const int record = rows_.at(section);
  // Records count from 0 but are shown from 1: record 4 reads 5, or "删 5" when it is marked.
  return table_.IsDeleted(record) ? QStringLiteral("删 %1").arg(record + 1)
                                  : QString::number(record + 1);
}

Qt::ItemFlags DbfTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool DbfTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int record = rows_.at(index.row());
  const int field = fields_.at(index.column());
  const FieldSpec& def = table_.schema()[field];
  const std::string text = value.toString().trimmed().toStdString();
  if (def.type == FieldType::kNumeric) {
    int64_t number = 0;
    // An empty text fails here too, so clearing a numeric cell leaves its old number.
    if (!ParseNumber(text, def.width, number)) return false;
    table_.SetNumber(record, field, number);
  } else {
    // Texts keep their leading blanks; only what the file drops (trailing ones) goes.
    const std::string raw = value.toString().toStdString();
    // A Chinese character takes two bytes in GBK, so a field of width 10 holds five of them.
    const std::optional<int> bytes = GbkLength(TrimTrailingBlanks(raw));
    if (!bytes || *bytes > def.width) return false;
    table_.SetText(record, field, raw);
  }
  emit dataChanged(index, index);
  return true;
}

void DbfTableModel::ToggleDeleted(int row) {
  const int record = rows_.at(row);
  table_.SetDeleted(record, !table_.IsDeleted(record));
  // The mark changes colour and font across the row, so all its cells are announced; the row
  // header needs a signal of its own.
  emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
  emit headerDataChanged(Qt::Vertical, row, row);
}

}  // namespace shudu
