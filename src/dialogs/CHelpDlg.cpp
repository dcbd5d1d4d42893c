/*
 * Shows the usage text in a wrapped label above a single OK button. The controls first get their
 * template places, then the label and the dialog grow if the text needs more height.
 */
#include "dialogs/CHelpDlg.h"

#include <QLabel>
#include <QPushButton>

#include "dialogs/DialogUnits.h"

namespace varnolt {

const char kUsageText[] = QT_TRANSLATE_NOOP(
    "varnolt::CHelpDlg",
    "Teeterのレベルエディタです。カーソル周りをくるくるなぞるか、方向キーの上下でモード選択、"
    "中央ボタンでレベル選択/グリッド調整できます。\r\n\r\n"
    "アイテムはつかんでドラッグして移動。作成したレベルのデータはImport/Exportで配布可能形式に"
    "一まとめにします。\r\n\r\n"
    "終了する場合はレベル選択で中央ボタン押し、レベル選択ウィンドウでExit Editorを選択。 ");

namespace {
constexpr const char* kCaption = QT_TRANSLATE_NOOP("varnolt::CHelpDlg", "About");
constexpr int kStaticId = -1;
}  // namespace

CHelpDlg::CHelpDlg(QWidget* parent) : QDialog(parent)
{
    DialogUnits du = setUpTemplate(*this, tr(kCaption), 134, 129);

    auto* text = new QLabel(this);
    setControlId(*text, kStaticId);
    // The label shows the text as stored; QLabel breaks lines at LF and ignores the CR.
    text->setText(tr(kUsageText));
    // Plain text keeps QLabel from guessing whether the string is rich text.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setGeometry(du.rect(5, 0, 125, 105));

    auto* ok = new QPushButton(tr("OK"), this);
    setControlId(*ok, kDialogOk);
    ok->setDefault(true);
    ok->setGeometry(du.rect(40, 110, 50, 14));
    // This has to follow the text, the wrapping and both geometries: it measures the height at the
    // label's current width and moves OK down from its current place.
    growToFitText(*this, *text, {ok});
    connect(ok, &QPushButton::clicked, this, [this] { done(kDialogOk); });
}

void CHelpDlg::reject()
{
    // Escape and the close button return kDialogCancel, not QDialog's 0.
    done(kDialogCancel);
}

}  // namespace varnolt
