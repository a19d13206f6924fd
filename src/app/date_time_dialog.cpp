#include "date_time_dialog.hpp"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "clamping_spin_box.hpp"
#include "fonts.hpp"
#include "main_window.hpp"

namespace jovilabe {

namespace {

void Text(QWidget* parent, const QString& name, const QPoint& position, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(position);
  label->adjustSize();
}

}  // namespace

DateTimeDialog::DateTimeDialog(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("DateTimeForm"));
  setWindowTitle(QStringLiteral("Set Current data & time"));
  setFixedSize(336, 91);
  setFont(TextFont());
  setModal(true);

  Text(this, QStringLiteral("Label4"), QPoint(8, 8), QStringLiteral("Date"));
  Text(this, QStringLiteral("Label5"), QPoint(216, 8), QStringLiteral("Time"));
  yearField_ =
      new ClampingSpinBox(this, QStringLiteral("SpinEdit1"), QRect(8, 24, 57, 22), 1900, 3000);
  Text(this, QStringLiteral("Label1"), QPoint(71, 28), QStringLiteral("/"));
  monthField_ =
      new ClampingSpinBox(this, QStringLiteral("SpinEdit2"), QRect(83, 24, 46, 22), 1, 12);
  Text(this, QStringLiteral("Label2"), QPoint(135, 28), QStringLiteral("/"));
  dayField_ = new ClampingSpinBox(this, QStringLiteral("SpinEdit3"), QRect(147, 24, 46, 22), 1, 31);
  hourField_ =
      new ClampingSpinBox(this, QStringLiteral("SpinEdit4"), QRect(219, 24, 46, 22), 0, 23);
  Text(this, QStringLiteral("Label3"), QPoint(271, 28), QStringLiteral(":"));
  minuteField_ =
      new ClampingSpinBox(this, QStringLiteral("SpinEdit5"), QRect(283, 24, 46, 22), 0, 59);
  // The laid-out moment, replaced before every showing.
  yearField_->setValue(2010);
  monthField_->setValue(6);
  dayField_->setValue(29);
  hourField_->setValue(17);
  minuteField_->setValue(17);

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("Button1"));
  okButton_->setGeometry(252, 58, 75, 25);
  // Neither default nor cancel button: Enter in a field does not press OK.
  okButton_->setAutoDefault(false);
  okButton_->setDefault(false);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  setTabOrder(yearField_, monthField_);
  setTabOrder(monthField_, dayField_);
  setTabOrder(dayField_, hourField_);
  setTabOrder(hourField_, minuteField_);
  setTabOrder(minuteField_, okButton_);
}

bool DateTimeDialog::askForMoment(const DateTimeFields& clockFields) {
  clockFields_ = clockFields;
  return exec() == QDialog::Accepted;
}

DateTimeDialog::Values DateTimeDialog::values() const {
  return {yearField_->shownValue(), monthField_->shownValue(), dayField_->shownValue(),
          hourField_->shownValue(), minuteField_->shownValue()};
}

void DateTimeDialog::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    fillFromClock();
    if (const QWidget* owner = parentWidget(); owner != nullptr) {
      CentreOver(*this, *owner);
    }
  }
  QDialog::showEvent(event);
}

void DateTimeDialog::fillFromClock() {
  yearField_->setValue(std::clamp<int>(clockFields_.Year, 1900, 3000));
  monthField_->setValue(clockFields_.Month);
  dayField_->setValue(clockFields_.Day);
  hourField_->setValue(clockFields_.Hour);
  minuteField_->setValue(clockFields_.Minute);
  yearField_->setFocus();
  yearField_->selectAll();
}

}  // namespace jovilabe
