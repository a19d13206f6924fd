#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "io/site_config.hpp"

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace jovilabe {

// The observing place, kept in the command line's configuration file: latitude, longitude
// (east positive), elevation, the Red Spot's System II longitude and the zone the lists are
// shown in. It reads and saves the file with the code the command line reads and saves it with
// (src/io), so `jovilabe site` shows what it saved, and it refuses what the command line refuses,
// with its message beside the field. A file the command line refuses is shown with its message and
// left alone.
class SiteDialog final : public QDialog {
  Q_OBJECT

 public:
  SiteDialog(QWidget* owner, std::string configFile);

  // Fills the fields from the file as it is now.
  void load();
  // Checks the fields and saves those changed since load() into the file as it stands then,
  // under the command line's lock on it; false, with the reasons shown, when it cannot.
  bool save();

  void accept() override;

 signals:
  // The file was written; it now holds this (its values as numbers, and their lines).
  void saved(const io::ConfigRead& file);

 private:
  struct Field {
    const char* key;  // the configuration's key
    QLineEdit* edit = nullptr;
    QLabel* message = nullptr;
  };
  QLineEdit* addNumberField(const QString& name, const QString& label, const QString& hint,
                            const char* key);
  void clearMessages();
  void showMessage(QLabel* label, const std::string& text);
  // Makes the dialog tall enough for every message shown.
  void growToShowAll();

  std::string configFile_;
  io::SiteConfig loaded_;  // the file's values when the fields were filled
  std::vector<Field> fields_;
  QComboBox* zoneField_ = nullptr;
  QLabel* zoneMessage_ = nullptr;
  QLabel* fileText_ = nullptr;
  QLabel* fileMessage_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QFormLayout* form_ = nullptr;
};

}  // namespace jovilabe
