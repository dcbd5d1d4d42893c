/*
 * Shows one line edit for each preset integer and hands the edited numbers back through the same
 * public vector. The constructor fills the edits from it, and accept parses them in that order
 * into a fresh vector. That one replaces the old numbers once all the fields have parsed, so a
 * refused OK or a Cancel leaves the preset as it was.
 */
#include "dialogs/CCoordinatesDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "dialogs/DialogUnits.h"
#include "dialogs/ValidationMessages.h"

namespace varnolt {

QStringList CCoordinatesDlg::labelsFor(size_t count)
{
    // A count other than 4 falls through to the two labels of a point.
    if (count == 4)
        return {tr("&left:"), tr("&top:"), tr("&right:"), tr("&bottom:")};
    return {tr("&x:"), tr("&y:")};
}

CCoordinatesDlg::CCoordinatesDlg(const QStringList& labels, std::vector<int32_t> preset, QWidget* parent)
    : QDialog(parent), values(std::move(preset))
{
    setWindowTitle(tr("Coordinates"));
    auto* form = new QFormLayout(this);
    for (size_t i = 0; i < values.size(); ++i) {
        auto* edit = new QLineEdit(QString::number(values[i]), this);
        fields_.push_back(edit);
        // QStringList::value gives an empty string past the end, so a short label list leaves a
        // row unnamed instead of failing.
        form->addRow(labels.value(static_cast<qsizetype>(i)), edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Qt's own OK and Cancel have no mnemonics.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CCoordinatesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCoordinatesDlg::reject);
    form->addRow(buttons);
}

void CCoordinatesDlg::accept()
{
    std::vector<int32_t> read;
    for (QLineEdit* edit : fields_) {
        bool ok = false;
        // toInt clears ok for empty text, for stray characters and for overflow, so 2147483648 is
        // refused just as "abc" is.
        const int value = edit->text().trimmed().toInt(&ok);
        if (!ok) {
            showValidationMessage(*this, QString::fromLatin1(kEnterIntegerInRangeMessage)
                                             .arg(std::numeric_limits<int32_t>::min())
                                             .arg(std::numeric_limits<int32_t>::max()));
            edit->setFocus();
            edit->selectAll();
            return;
        }
        read.push_back(value);
    }
    values = std::move(read);
    done(kDialogOk);
}

}  // namespace varnolt
