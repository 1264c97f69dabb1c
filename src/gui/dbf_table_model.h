#ifndef SHUDU_GUI_DBF_TABLE_MODEL_H_
#define SHUDU_GUI_DBF_TABLE_MODEL_H_

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "store/dbf_table.h"

namespace shudu {

// A table's records as rows of a grid, with the chosen fields as columns. The rows are the
// records that were not marked deleted when the grid opened; a record marked deleted in the grid
// keeps its row (greyed and struck through) so that the mark can be taken back. Edits go
// straight into the table, and only values that the table file can hold are taken: a number
// with at most the field's width in characters, a text of at most the field's width in GBK
// bytes.
class DbfTableModel : public QAbstractTableModel {
 public:
  // `columns`: field names in order; empty = every field. An unknown name is a programming
  // error (std::out_of_range).
  DbfTableModel(DbfTable& table, const std::vector<std::string>& columns,
                QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The record shown in `row`, and the row of a record (-1 when it has none).
  int RecordOf(int row) const { return rows_.at(row); }
  int RowOf(int record) const;
  // Marks the row's record deleted, or takes the mark back.
  void ToggleDeleted(int row);

 private:
  DbfTable& table_;
  std::vector<int> fields_;
  std::vector<int> rows_;
};

}  // namespace shudu

#endif  // SHUDU_GUI_DBF_TABLE_MODEL_H_
