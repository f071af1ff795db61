// The common-conditions window "共通条件設定": the conditions every report
// shares. It edits the common fields of the program's list options (calm wind
// speed, wind-speed classes, noise special time, noise weather filters), the
// hour bands of "Time.tbt", the holidays of "Calender.tbt" and the graph
// scales of "Scale.opt". The list options change only in the program's record
// (the main window writes "List.opt"; started alone, the opener does it
// through SetListOptionsWriter); the three tables are written here on
// "設定保存". The holiday calendar page and the graph-scale choices fill the
// places this window keeps for them (HoryDaySet, DataSinc, the scale pages).
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "calendar_table.h"
#include "holiday_calendar.h"
#include "scale_table.h"
#include "time_band_table.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace garvel {

// An up-down button beside a band field: steps the field's hour by one
// within its range.
class UpDownButton : public QWidget {
    Q_OBJECT

public:
    UpDownButton(int minimum, int maximum, QWidget* parent = nullptr);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void stepped(int delta);

private:
    int min_;
    int max_;
    QToolButton* up_;
    QToolButton* down_;
};

class frmOptions : public QDialog {
    Q_OBJECT

public:
    // Band fields txtTime 0 to 21.
    static constexpr int kBandFields = 22;

    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // Loads the window on its first showing (a second copy of the program is
    // refused and ended there), then shows it modeless and in front. Showing
    // it again only brings it to the front. False when it was refused.
    bool Show();
    bool loaded() const { return loaded_; }

    // How a refused second copy ends: by default the program's event loop
    // ends with exit code 1 (at once, or as soon as it runs). Tests replace it.
    static std::function<void()>& ProgramEnd();

    // Started alone, nobody else writes the list options: the opener's
    // writer runs on every save and returns the user's text of a failure
    // (empty when written).
    void SetListOptionsWriter(std::function<QString()> writer) { listWriter_ = std::move(writer); }

    // The item groups the installation lacks: their band frames and scale
    // frames are disabled, their sub-tab strips hidden. Only false is given.
    void PramNoiseEnable(bool enabled);
    void PramVibraEnable(bool enabled);
    void PramSonicEnable(bool enabled);

    // 0: the record, "Time.tbt" and the holidays into the controls;
    // 1: the controls back into the record and the band tables into "Time.tbt".
    // Returns the store that could not be written (empty: none).
    QString DataSet(int index);

    // The order checks of the common page (mode 0) and of the band fields
    // (mode 1): a warning on the first failure, its tab selected and the
    // focus in the offending box. True when a check failed.
    bool InputCheck(int mode);

    // The holiday page's transfer: 0 reads "Calender.tbt", 1 writes it
    // whole. Returns false when it was not written (index 1).
    bool HoryDaySet(int index);
    // Moves the calendar to the year and month of the boxes; a new year
    // saves the one shown and loads the new one.
    void CharenderChange();
    void KnCalendar1_DateClick(const QDate& date);
    void updHoryDay_Change(int delta);
    qint16 CalendarYear() const { return calendarYear_; }
    qint16 LoadedYear() const { return loadedYear_; }
    // The kind shown on day d of month m (-1: none).
    int DayKind(int month, int day) const { return dayKinds_[static_cast<size_t>(month)][static_cast<size_t>(day)].Kind; }
    KnCalendar* KnCalendar1() const { return calendar_; }
    QLineEdit* txtHoryDay(int i) const { return txtHoryDay_[static_cast<size_t>(i)]; }
    UpDownButton* updHoryDay() const { return updHoryDay_; }
    // The kind names the calendar's tooltip shows.
    static QString HolidayKindName(int kind);
    // The graph-scale pages' transfer between the pages and the scale
    // record, run on every change of tab and before saving.
    void DataSinc();
    // Fills box with the labels of code's choices, read into table
    // ChoiceCount; a code whose choices cannot be read leaves the box as it
    // was and unlinked.
    void ComboBoxSet(qint32 code, QComboBox* box);
    // Index: page 2 "AirGraph", 3 "ClimGraph", 4 "WaterGraph", 7 "Noise";
    // Flag: the sub-page (air: 1 "Graph", 2 "Sokan", 3 "Den", 4 "Wind";
    // water: 1 "Graph", 2 "Sokan", 3 "kanri"). Get fills the page's lists
    // from the scale record, Set copies their choices back into it.
    void DataSinc_Get(qint16 flag, qint16 index);
    void DataSinc_Set(qint16 flag, qint16 index);
    void tbsAirGraph_Click();
    void tbsWater_Click();
    void tbsClimate_Click();
    qint16 ChoiceCount() const { return choiceCount_; }
    const ScaleChoiceTable& ChoiceTable(int i) const { return choiceTables_[static_cast<size_t>(i)]; }

    // Events of the window's controls, callable as the user's actions.
    void cmdOK_Click();
    void cmdCancel_Click();
    void tbsOptions_Click();
    void tbsNoiseTime_Click();
    void tbsVibraTime_Click();
    void tbsSonicTime_Click();
    void cmbMonth_Click(int index);

    // Keys of the tabs in their present order.
    QStringList TabKeys() const;
    // Selects the tab of that key (false when it was removed).
    bool SelectTab(const QString& key);

    TimeBandTables& bands() { return bands_; }
    int NoiseTwoBand() const { return noiseTwoBand_; }
    int SonicTwoBand() const { return sonicTwoBand_; }

    QTabWidget* tbsOptions() const { return tabs_; }
    QLineEdit* txtCalm() const { return txtCalm_; }
    QLineEdit* txtAirLank(int i) const { return txtAirLank_[static_cast<size_t>(i)]; }
    QLabel* lblAirLank(int i) const { return lblAirLank_[static_cast<size_t>(i)]; }
    QLineEdit* txtAirFilter(int i) const { return txtAirFilter_[static_cast<size_t>(i)]; }
    QCheckBox* chkNoseFilter(int k) const { return chkNoseFilter_[static_cast<size_t>(k)]; }
    QLineEdit* txtNSpecialTime(int i) const { return txtNSpecialTime_[static_cast<size_t>(i)]; }
    QCheckBox* chkNSpecialTime() const { return chkNSpecialTime_; }
    QLineEdit* txtTime(int i) const { return txtTime_[static_cast<size_t>(i)]; }
    UpDownButton* updTime(int i) const { return updTime_[static_cast<size_t>(i)]; }
    QLabel* lblNight(int i) const { return lblNight_[static_cast<size_t>(i)]; }
    QComboBox* cmbMonth(int i) const { return cmbMonth_[static_cast<size_t>(i)]; }
    QTabBar* tbsNoiseTime() const { return tbsNoiseTime_; }
    QTabBar* tbsVibraTime() const { return tbsVibraTime_; }
    QTabBar* tbsSonicTime() const { return tbsSonicTime_; }
    QStackedWidget* picNoise() const { return picNoise_; }
    QStackedWidget* picVibra() const { return picVibra_; }
    QGroupBox* noiseTimeFrame() const { return noiseFrame_; }
    QGroupBox* vibraTimeFrame() const { return vibraFrame_; }
    QGroupBox* sonicTimeFrame() const { return sonicFrame_; }
    QGroupBox* noiseScaleFrame() const { return noiseScaleFrame_; }
    QGroupBox* vibraScaleFrame() const { return vibraScaleFrame_; }
    QGroupBox* sonicScaleFrame() const { return sonicScaleFrame_; }
    QComboBox* csbAirGraph(int i) const { return csbAirGraph_[static_cast<size_t>(i)]; }
    QComboBox* cmbWaterGraph(int i) const { return cmbWaterGraph_[static_cast<size_t>(i)]; }
    QComboBox* csbClimGraph(int i) const { return csbClimGraph_[static_cast<size_t>(i)]; }
    QComboBox* csbNoise(int i) const { return csbNoise_[static_cast<size_t>(i)]; }
    QComboBox* csbVibra() const { return csbVibra_; }
    QComboBox* csbSonic() const { return csbSonic_; }
    QTabBar* tbsAirGraph() const { return tbsAirGraph_; }
    QTabBar* tbsWater() const { return tbsWater_; }
    QTabBar* tbsClimate() const { return tbsClimate_; }
    QLabel* Label19() const { return label19_; }
    QLabel* Label28() const { return label28_; }
    QLabel* CBRLabel1(int i) const { return cbrLabel1_[static_cast<size_t>(i)]; }
    QLabel* Label5(int i) const { return label5_[static_cast<size_t>(i)]; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // The decimal text every number of the common page is shown as: at most
    // 15 significant digits, no trailing zeros or point.
    static QString DecimalText(double value);

signals:
    // "閉じる" unloaded the window.
    void unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // What a text box does beyond the shared focus rules.
    struct FieldRule {
        std::function<void()> onEnter;        // null: Enter is left alone
        std::function<bool()> onAccepted;     // a number was left in it; false refuses it
    };

    bool Load();
    // A warning of the window's own; while it loads (before it is shown,
    // when a box would sit at the screen's corner) it waits for the showing.
    void Tell(const QString& text);
    void KnCalendar1_DateKey(const QDate& date);
    void BuildCommonPage(QWidget* page);
    void BuildTimePage1(QWidget* page);
    void BuildTimePage2(QWidget* page);
    void BuildScalePages();
    QWidget* BandRow(int field, const QString& name, int endLabel, int upMin, int upMax);
    void AddField(QLineEdit* box, FieldRule rule);
    bool FieldLostFocus(QLineEdit* box);
    void FocusField(QLineEdit* box);
    void ApplyItemGroups();
    void SetBandControlsEnabled(std::initializer_list<int> fields, bool enabled);
    void SetOptionalRows(std::initializer_list<int> fields, std::initializer_list<int> endLabels,
                         std::initializer_list<QLabel*> rowLabels, bool enabled);

    void txtAirLank_LostFocus(int i);
    bool txtTime_Store(int i);
    void txtTime_Change(int i);
    void txtTime_Enter(int i);
    void updTime_Change(int i, int delta);
    void chkNoseFilter_Click(int k);
    void chkNSpecialTime_Click();
    TimeBandRecord* BandTarget(int field);
    void LeaveBandField(QGroupBox* frame, QWidget* strip);
    void JobRunningChanged(bool running);
    // The scale boxes of a page and sub-page with their codes and entries.
    struct ScaleBox {
        QComboBox* box;
        qint32 code;
        ambrix::ScaleEntry* entry;
    };
    std::vector<ScaleBox> ScaleBoxes(qint16 flag, qint16 index);
    void ScaleChoiceCopy(ambrix::ScaleEntry& entry, int table, int position);

    bool loaded_ = false;
    bool loading_ = false;
    QStringList loadWarnings_;
    bool scaleTableWarned_ = false;
    bool impossibleDayWarned_ = false;
    bool closing_ = false;
    bool validating_ = false;
    int noiseTwoBand_ = 0;
    int sonicTwoBand_ = 0;
    // The elements of the noise and vibration blocks the fields show: a
    // field's hour goes to the block it was typed for.
    int noiseShown_ = 1;
    int vibraShown_ = 2;
    QString tabTag_;
    TimeBandTables bands_;
    std::function<QString()> listWriter_;
    std::map<QLineEdit*, FieldRule> rules_;
    std::map<QLineEdit*, QString> restore_;

    QTabWidget* tabs_ = nullptr;
    std::array<QWidget*, 8> picOptions_{};
    QLineEdit* txtCalm_ = nullptr;
    std::array<QLineEdit*, 6> txtAirLank_{};
    std::array<QLabel*, 6> lblAirLank_{};
    std::array<QLineEdit*, 6> txtAirFilter_{};
    std::array<QCheckBox*, 3> chkNoseFilter_{};
    std::array<QLabel*, 3> lblFilterTilde_{};
    std::array<QLineEdit*, 2> txtNSpecialTime_{};
    QCheckBox* chkNSpecialTime_ = nullptr;
    std::array<QLabel*, 2> lblSpecialTime_{};
    std::array<QRadioButton*, 2> optRain_{};
    std::array<QLineEdit*, kBandFields> txtTime_{};
    std::array<UpDownButton*, kBandFields> updTime_{};
    std::array<QLabel*, kBandFields> lblNight_{};
    std::array<QLabel*, kBandFields> rowLabel_{};   // the band name before field i
    std::array<QList<QWidget*>, kBandFields> rowExtras_{};  // "時 ～", "時" of field i's row
    std::array<QComboBox*, 2> cmbMonth_{};
    QTabBar* tbsNoiseTime_ = nullptr;
    QTabBar* tbsVibraTime_ = nullptr;
    QTabBar* tbsSonicTime_ = nullptr;
    QStackedWidget* picNoise_ = nullptr;
    QStackedWidget* picVibra_ = nullptr;
    QGroupBox* noiseFrame_ = nullptr;
    QGroupBox* vibraFrame_ = nullptr;
    QGroupBox* sonicFrame_ = nullptr;
    QGroupBox* noiseScaleFrame_ = nullptr;
    QGroupBox* vibraScaleFrame_ = nullptr;
    QGroupBox* sonicScaleFrame_ = nullptr;
    QGroupBox* holidayFrame_ = nullptr;
    std::array<QComboBox*, 14> csbAirGraph_{};
    std::array<QComboBox*, 13> cmbWaterGraph_{};
    std::array<QComboBox*, 6> csbNoise_{};
    QComboBox* csbVibra_ = nullptr;
    QComboBox* csbSonic_ = nullptr;
    std::array<QComboBox*, 6> csbClimGraph_{};
    QTabBar* tbsAirGraph_ = nullptr;
    QTabBar* tbsWater_ = nullptr;
    QTabBar* tbsClimate_ = nullptr;
    QString airGraphTag_;
    QString waterTag_;
    QLabel* label19_ = nullptr;
    QLabel* label28_ = nullptr;
    std::array<QLabel*, 3> cbrLabel1_{};
    std::array<QLabel*, 2> label5_{};
    KnCalendar* calendar_ = nullptr;
    std::array<QLineEdit*, 2> txtHoryDay_{};
    UpDownButton* updHoryDay_ = nullptr;
    qint16 calendarYear_ = 0;
    qint16 loadedYear_ = 0;
    QDate lastClickDate_;
    // Per month and day (1 to 31): the kind shown and the texts of the rule
    // that put it there; the kinds as loaded tell the days the user changed.
    std::array<std::array<HolidayRule, 32>, 13> dayKinds_{};
    std::array<std::array<qint16, 32>, 13> loadedKinds_{};
    std::array<std::vector<HolidayRule>, 13> loadedRules_{};
    bool calendarChanged_ = false;
    std::array<ScaleChoiceTable, 21> choiceTables_{};
    qint16 choiceCount_ = 0;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace garvel
