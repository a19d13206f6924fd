#pragma once

#include <QDialog>

#include "clock/date_time.hpp"

class QPushButton;

namespace jovilabe {

class ClampingSpinBox;

// The small tool window in which the user picks a date, hour and minute. It has no Cancel
// button: closing it any other way than with OK (the close button, Alt+F4, Escape) cancels.
class DateTimeDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit DateTimeDialog(QWidget* owner);

  // Fills the fields from the clock's fields (the year held within 1900 to 3000), then shows
  // the dialog modally over its owner; true when the user pressed OK.
  bool askForMoment(const DateTimeFields& clockFields);

  struct Values {
    int year, month, day, hour, minute;
  };
  // The five fields' values as they stand, each within its range.
  [[nodiscard]] Values values() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fillFromClock();

  DateTimeFields clockFields_{};
  ClampingSpinBox* yearField_;
  ClampingSpinBox* monthField_;
  ClampingSpinBox* dayField_;
  ClampingSpinBox* hourField_;
  ClampingSpinBox* minuteField_;
  QPushButton* okButton_;
};

}  // namespace jovilabe
