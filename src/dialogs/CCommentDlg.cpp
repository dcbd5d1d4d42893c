#include "dialogs/CCommentDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

#include "dialogs/DialogUnits.h"
#include "dialogs/KeyboardOrder.h"
#include "dialogs/LimitedTextEdit.h"
#include "dialogs/ValidationMessages.h"
#include "level/LevelPack.h"

namespace varnolt {

namespace {
constexpr const char* kCaption = QT_TRANSLATE_NOOP("varnolt::CCommentDlg", "セット");
constexpr int kMessageId = 1006;
constexpr int kCommentId = 1005;
}  // namespace

CCommentDlg::CCommentDlg(QWidget* parent) : QDialog(parent)
{
    DialogUnits du = setUpTemplate(*this, tr(kCaption), 114, 104);

    auto* ok = ok_ = new QPushButton(tr("OK"), this);
    setControlId(*ok, kDialogOk);
    ok->setDefault(true);
    ok->setGeometry(du.rect(5, 85, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CCommentDlg::accept);

    auto* cancel = cancel_ = new QPushButton(tr("Cancel"), this);
    setControlId(*cancel, kDialogCancel);
    cancel->setGeometry(du.rect(60, 85, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &CCommentDlg::reject);

    messageLabel_ = new QLabel(this);
    setControlId(*messageLabel_, kMessageId);
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setWordWrap(true);
    messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLabel_->setGeometry(du.rect(5, 5, 100, 25));

    // Enter in the edit is a new line; the edit keeps it, so OK stays a click away.
    commentEdit_ = new LimitedTextEdit(this);
    setControlId(*commentEdit_, kCommentId);
    commentEdit_->setLimit(kPackCommentMaxLength);
    commentEdit_->setTabChangesFocus(true);
    commentEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    commentEdit_->setGeometry(du.rect(5, 35, 105, 45));
    commentEdit_->setAccessibleName(tr("Comment"));
    // The explanation is the edit's label.
    messageLabel_->setBuddy(commentEdit_);
    orderTabsByLayout(*this);
}

int CCommentDlg::exec()
{
    commentEdit_->setPlainText(fromCrLf(comment));
    commentEdit_->document()->setModified(false);
    messageLabel_->setText(message);
    growToFitText(*this, *messageLabel_, {commentEdit_, ok_, cancel_});
    // The comment is what the dialog asks for: typing goes into it from the start. Left to
    // the tab order, OK (the first control) would take the keys and Space would end the dialog.
    commentEdit_->setFocus();
    return QDialog::exec();
}

void CCommentDlg::accept()
{
    // The edit shows a lone CR or LF, U+2028 and U+00A0 as line breaks and spaces and gives them
    // back as such: a comment the user left alone goes back exactly as it came.
    const bool edited = commentEdit_->document()->isModified();
    const int length = edited ? commentEdit_->length() : static_cast<int>(comment.size());
    if (length > kPackCommentMaxLength) {
        showValidationMessage(*this, validationText(kTooManyCharactersMessage).arg(kPackCommentMaxLength));
        commentEdit_->setFocus();
        return;
    }
    if (edited)
        comment = toCrLf(commentEdit_->toPlainText());
    done(kDialogOk);
}

void CCommentDlg::reject()
{
    done(kDialogCancel);
}

}  // namespace varnolt
