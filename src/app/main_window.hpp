#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <string_view>

#include "clock/simulated_clock.hpp"
#include "sky_view.hpp"
#include "toolkit/components.hpp"
#include "toolkit/form.hpp"
#include "toolkit/up_down.hpp"

class QAction;

namespace jovilabe {

class TDateTimeForm;
class TImage;
class TLabel;
class TMemo;
class TPanel;
class TPopupMenu;
class TShape;
class TTimer;

// The program's window: the sky view on top, the data strip below, the step arrows, the
// one-second timer and the context menu. It owns the simulated clock and runs the refresh
// pass after every change of it.
class TMainForm final : public TForm, private ClockDisplay {
  Q_OBJECT

 public:
  using UrlOpener = std::function<void(const QUrl&)>;
  using TraceSink = std::function<void(std::string_view)>;

  // time: the present, the passing of real time and the time zone. openUrl: how the home page
  // is opened (the desktop's default handler unless a caller supplies another).
  explicit TMainForm(TimeSource& time, UrlOpener openUrl = {});
  ~TMainForm() override;

  [[nodiscard]] const SimulatedClock& Clock() const noexcept { return clock_; }
  [[nodiscard]] TDateTimeForm& DateTimeForm() const noexcept { return *DateTimeForm_; }
  [[nodiscard]] TPopupMenu& PopupMenu() const noexcept { return *PopupMenu1; }
  // Lets a caller see the diagnostic lines of each pass; without one they are discarded.
  void SetTraceSink(TraceSink sink) { traceSink_ = std::move(sink); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void Timer1Timer();
  void UpDown1Click();
  void Label2Click();
  void Memo1Change();
  void N1Click();
  void N3Click();
  void N2Click();
  void HomePageItemClick();

  // ClockDisplay
  void WriteDateTimeText(const std::string& text) override;
  void WriteStepText(const std::string& text) override;
  void EnableTimer() override;
  void RefreshSky() override;

  void TraceLine(std::string_view text);
  void CreateControls();
  void CreatePopupMenu();

  SimulatedClock clock_;
  TComponents components_;
  UrlOpener openUrl_;
  TraceSink traceSink_;
  std::string decimalPoint_;
  bool shown_ = false;

  TPanel* JupiterPanel = nullptr;
  TMemo* Memo1 = nullptr;
  TPanel* DataPanel = nullptr;
  TUpDown* UpDown1 = nullptr;
  TTimer* Timer1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  QAction* N1 = nullptr;
  QAction* N3 = nullptr;
  QAction* N2 = nullptr;
  QAction* N4 = nullptr;
  QAction* HomePageItem = nullptr;
  TImage* Shape0_1 = nullptr;
  TImage* Shape0 = nullptr;
  SkyMarkers markers_;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TDateTimeForm* DateTimeForm_ = nullptr;
};

// The home page's address, scheme and host, as the build configured it.
QString HomePageAddress();

}  // namespace jovilabe
