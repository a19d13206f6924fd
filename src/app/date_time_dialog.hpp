#pragma once

#include <QDialog>

#include "clock/date_time.hpp"

class QPushButton;

namespace jovilabe {

class TSpinEdit;

// The small tool window in which the user picks a date, hour and minute. It has no Cancel
// button: closing it any other way than with OK (the close button, Alt+F4, Escape) cancels.
class TDateTimeForm final : public QDialog {
  Q_OBJECT

 public:
  explicit TDateTimeForm(QWidget* owner);

  // Fills the fields from the clock's fields (the year held within 1900 to 3000), then shows
  // the dialog modally over its owner; true when the user pressed OK.
  bool ShowModal(const DateTimeFields& clockFields);

  struct Values {
    int year, month, day, hour, minute;
  };
  // The five fields' values as they stand, each within its range.
  [[nodiscard]] Values FieldValues() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  DateTimeFields clockFields_{};
  TSpinEdit* SpinEdit1;
  TSpinEdit* SpinEdit2;
  TSpinEdit* SpinEdit3;
  TSpinEdit* SpinEdit4;
  TSpinEdit* SpinEdit5;
  QPushButton* Button1;
};

}  // namespace jovilabe
