#include "date_time_dialog.hpp"

#include <QPushButton>
#include <QShowEvent>

#include "fonts.hpp"
#include "toolkit/form.hpp"
#include "toolkit/label.hpp"
#include "toolkit/spin_edit.hpp"

namespace jovilabe {

TDateTimeForm::TDateTimeForm(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("DateTimeForm"));
  setWindowTitle(QStringLiteral("Set Current data & time"));
  setFixedSize(336, 91);
  setFont(TextFont());
  setModal(true);

  const QColor text = palette().windowText().color();
  const QFont font = TextFont();
  new TLabel(this, QStringLiteral("Label4"), QPoint(8, 8), QStringLiteral("Date"), font, text);
  new TLabel(this, QStringLiteral("Label5"), QPoint(216, 8), QStringLiteral("Time"), font, text);
  SpinEdit1 = new TSpinEdit(this, QStringLiteral("SpinEdit1"), QRect(8, 24, 57, 22), 1900, 3000);
  new TLabel(this, QStringLiteral("Label1"), QPoint(71, 28), QStringLiteral("/"), font, text);
  SpinEdit2 = new TSpinEdit(this, QStringLiteral("SpinEdit2"), QRect(83, 24, 46, 22), 1, 12);
  new TLabel(this, QStringLiteral("Label2"), QPoint(135, 28), QStringLiteral("/"), font, text);
  SpinEdit3 = new TSpinEdit(this, QStringLiteral("SpinEdit3"), QRect(147, 24, 46, 22), 1, 31);
  SpinEdit4 = new TSpinEdit(this, QStringLiteral("SpinEdit4"), QRect(219, 24, 46, 22), 0, 23);
  new TLabel(this, QStringLiteral("Label3"), QPoint(271, 28), QStringLiteral(":"), font, text);
  SpinEdit5 = new TSpinEdit(this, QStringLiteral("SpinEdit5"), QRect(283, 24, 46, 22), 0, 59);
  SpinEdit1->SetValue(2010);
  SpinEdit2->SetValue(6);
  SpinEdit3->SetValue(29);
  SpinEdit4->SetValue(17);
  SpinEdit5->SetValue(17);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(252, 58, 75, 25);
  // Neither default nor cancel button: Enter in a field does not press OK.
  Button1->setAutoDefault(false);
  Button1->setDefault(false);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  setTabOrder(SpinEdit1, SpinEdit2);
  setTabOrder(SpinEdit2, SpinEdit3);
  setTabOrder(SpinEdit3, SpinEdit4);
  setTabOrder(SpinEdit4, SpinEdit5);
  setTabOrder(SpinEdit5, Button1);
}

bool TDateTimeForm::ShowModal(const DateTimeFields& clockFields) {
  clockFields_ = clockFields;
  return exec() == QDialog::Accepted;
}

TDateTimeForm::Values TDateTimeForm::FieldValues() const {
  return {SpinEdit1->Value(), SpinEdit2->Value(), SpinEdit3->Value(), SpinEdit4->Value(),
          SpinEdit5->Value()};
}

void TDateTimeForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    FormShow();
    if (const QWidget* owner = parentWidget(); owner != nullptr) {
      move(CentredIn(owner->frameGeometry(), frameGeometry().size()));
    }
  }
  QDialog::showEvent(event);
}

void TDateTimeForm::FormShow() {
  SpinEdit1->SetValue(std::clamp<int>(clockFields_.Year, 1900, 3000));
  SpinEdit2->SetValue(clockFields_.Month);
  SpinEdit3->SetValue(clockFields_.Day);
  SpinEdit4->SetValue(clockFields_.Hour);
  SpinEdit5->SetValue(clockFields_.Minute);
  SpinEdit1->setFocus();
  SpinEdit1->selectAll();
}

}  // namespace jovilabe
