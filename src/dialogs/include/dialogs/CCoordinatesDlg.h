#pragma once
// "Coordinates": the numbers of one item (x, y for the ball start, the goal and a hole; left,
// top, right, bottom for a wall), each a 32-bit integer, as a level file may hold them.

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <vector>

class QLineEdit;

namespace varnolt {

class CCoordinatesDlg : public QDialog {
    Q_OBJECT
public:
    // One field per value, named by `labels` (as many as `values`), preset with `values`.
    CCoordinatesDlg(const QStringList& labels, std::vector<int32_t> values, QWidget* parent = nullptr);

    // Read after a run that returned kDialogOk.
    std::vector<int32_t> values;

    void accept() override;

    QLineEdit* field(int i) const { return fields_.at(i); }

    // The field names of an item with `count` values (2 or 4).
    static QStringList labelsFor(size_t count);

private:
    std::vector<QLineEdit*> fields_;
};

}  // namespace varnolt
