/*
 * Edits two public fields, the grid switch and its spacing, through a check box and a digits edit
 * with two arrow buttons. exec copies the fields into the controls before the modal loop starts,
 * and accept copies them back once the spacing has passed its checks, so a cancelled run leaves
 * both as they were. The arrow buttons and the Up and Down keys share one step routine, which
 * works on the text of the edit and not on the fields.
 */
#include "dialogs/CGridDlg.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/DialogUnits.h"
#include "dialogs/KeyboardOrder.h"
#include "dialogs/ValidationMessages.h"

namespace varnolt {

namespace {
constexpr const char* kCaption = QT_TRANSLATE_NOOP("varnolt::CGridDlg", "Grid");
constexpr const char* kUseGridText = QT_TRANSLATE_NOOP("varnolt::CGridDlg", "Use Grid");
constexpr int kUseGridId = 1002;
constexpr int kSpacingEditId = 1003;
constexpr int kSpinId = 1004;
// Enough digits for every valid spacing and for a clear "out of range" on longer input.
constexpr int kSpacingMaxDigits = 9;
}  // namespace

CGridDlg::CGridDlg(QWidget* parent) : QDialog(parent)
{
    DialogUnits du = setUpTemplate(*this, tr(kCaption), 114, 39);

    auto* ok = new QPushButton(tr("OK"), this);
    setControlId(*ok, kDialogOk);
    ok->setDefault(true);
    ok->setGeometry(du.rect(5, 20, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CGridDlg::accept);

    auto* cancel = new QPushButton(tr("Cancel"), this);
    setControlId(*cancel, kDialogCancel);
    cancel->setGeometry(du.rect(61, 20, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &CGridDlg::reject);

    useGridBox_ = new QCheckBox(tr(kUseGridText), this);
    setControlId(*useGridBox_, kUseGridId);
    useGridBox_->setGeometry(du.rect(5, 5, 40, 10));

    spacingEdit_ = new QLineEdit(this);
    setControlId(*spacingEdit_, kSpacingEditId);
    // The pattern also matches empty text, so an empty edit can reach exchangeOut and has to be
    // refused there. A minus sign cannot be typed.
    spacingEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), spacingEdit_));
    // Nine digits give at most 999999999, which still fits an int, so a long entry is refused for
    // its range and not as a non-number.
    spacingEdit_->setMaxLength(kSpacingMaxDigits);
    spacingEdit_->setGeometry(du.rect(60, 5, 25, 10));
    spacingEdit_->installEventFilter(this);
    spacingEdit_->setAccessibleName(tr("Grid spacing"));

    // The spin partner of the edit: two arrows that step the number in it.
    auto* spin = new QWidget(this);
    setControlId(*spin, kSpinId);
    spin->setAccessibleName(tr("Grid spacing up and down"));
    spin->setGeometry(du.rect(85, 5, 10, 10));
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    const struct {
        Qt::ArrowType arrow;
        int delta;
        const char* name;
    } arrowButtons[] = {{Qt::UpArrow, 1, QT_TR_NOOP("Larger spacing")}, {Qt::DownArrow, -1, QT_TR_NOOP("Smaller spacing")}};
    for (const auto& [arrow, delta, name] : arrowButtons) {
        auto* b = new QToolButton(spin);
        b->setAccessibleName(tr(name));
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        // Without a focus policy the arrows leave the focus where it is when clicked, and Tab
        // skips them.
        b->setFocusPolicy(Qt::NoFocus);
        // Ignored lets the layout shrink the buttons below their size hints, so that both fit into
        // the ten units of height the spin has.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        arrows->addWidget(b);
        // The delta is copied into the lambda because the button table is gone once the
        // constructor returns.
        connect(b, &QToolButton::clicked, this, [this, d = delta] { step(d); });
    }
    // The check box, the spacing, then OK and Cancel: the check box has the focus at the start.
    orderTabsByLayout(*this);
}

void CGridDlg::step(int delta)
{
    bool ok = false;
    int v = spacingEdit_->text().toInt(&ok);
    // Text that is no number, such as an empty edit, restarts at the minimum. With a range of 3 to
    // 100, a typed 250 becomes 100 on either arrow, and Up at 100 stays there.
    v = ok ? std::clamp(v + delta, kMinGridSpacing, kMaxGridSpacing) : kMinGridSpacing;
    spacingEdit_->setText(QString::number(v));
    spacingEdit_->selectAll();
}

bool CGridDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == spacingEdit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            step(key->key() == Qt::Key_Up ? 1 : -1);
            // Returning true stops the key here, so the edit does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CGridDlg::exchangeIn()
{
    // Any nonzero value shows as checked, and exchangeOut writes it back as exactly 1.
    useGridBox_->setChecked(useGrid != 0);
    spacingEdit_->setText(QString::number(gridSpacing));
}

bool CGridDlg::exchangeOut()
{
    bool isNumber = false;
    const int v = spacingEdit_->text().toInt(&isNumber);
    // An empty refusal means the spacing is accepted. Both fields are written after this check, so
    // a refused spacing does not leave the switch changed alone.
    QString refusal;
    if (!isNumber)
        refusal = validationText(kEnterIntegerMessage);
    else if (v < kMinGridSpacing || v > kMaxGridSpacing)
        refusal = validationText(kEnterIntegerInRangeMessage).arg(kMinGridSpacing).arg(kMaxGridSpacing);
    if (!refusal.isEmpty()) {
        showValidationMessage(*this, refusal);
        spacingEdit_->setFocus();
        spacingEdit_->selectAll();
        return false;
    }
    useGrid = useGridBox_->isChecked() ? 1 : 0;
    gridSpacing = v;
    return true;
}

int CGridDlg::exec()
{
    // The controls are preset here and not in the constructor, so callers can set the fields
    // between the two. A run started without exec would show an empty spacing.
    exchangeIn();
    return QDialog::exec();
}

void CGridDlg::accept()
{
    if (exchangeOut())
        done(kDialogOk);
}

void CGridDlg::reject()
{
    // Escape and the close button also end up here. QDialog's own reject would return 0 instead of
    // kDialogCancel.
    done(kDialogCancel);
}

}  // namespace varnolt
