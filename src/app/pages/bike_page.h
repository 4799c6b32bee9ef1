#pragma once

#include "app/pages/parameter_page.h"

#include <array>

class QComboBox;
class QGridLayout;
class QGroupBox;
class CaptionGroupBox;

// The Bike page: the bike preset, the trigger system (pick-up wheel, lobes,
// ignition channels with their start and end lobes), the pick-up polarities
// and the rpm output. Choosing a bike can reset the set to its defaults.
class BikePage : public ParameterPage {
    Q_OBJECT
public:
    explicit BikePage(const PageContext& context, QWidget* parent = nullptr);

    void Create() override;
    void Read() override;
    void Load() override;
    void UpdateVisibility() override;

    // The bike list in the current language, reselecting byte 140.
    void FillBikeCombo();
    // The trigger types and ignitions per revolution, reselecting their bytes.
    void FillSynchroCombos();

private:
    // ComboBoxBikeChange: the user picked the bike at `index` of the list.
    void ComboBoxBikeChange(int index);

    struct Channel {
        CaptionGroupBox* group = nullptr;
        QLabel* startLabel = nullptr;
        ParamSpinBox* start = nullptr;
        QCheckBox* startH2 = nullptr;
        QCheckBox* startP2 = nullptr;
        QLabel* endLabel = nullptr;
        ParamSpinBox* end = nullptr;
        QCheckBox* endH2 = nullptr;
        QCheckBox* endP2 = nullptr;
        QGridLayout* grid = nullptr;
    };

    QWidget* buildLeftColumn();
    QWidget* buildSynchronisation();
    QWidget* buildChannelHeads();
    void buildChannel(int channel, QWidget* parent);
    // Lines the channel columns up under their heads, whatever the language.
    void alignChannelColumns();
    void onComboChanged(QComboBox* combo);

    QComboBox* bike_ = nullptr;
    QComboBox* synchro_ = nullptr;
    QComboBox* ignitionsPerRevolution_ = nullptr;
    std::array<RadioGroup*, 2> polarity_{};
    QCheckBox* noLobeCheck_ = nullptr;
    QCheckBox* crossBlock_ = nullptr;
    QCheckBox* beforeLobe_ = nullptr;
    QCheckBox* specialStart_ = nullptr;
    QCheckBox* specialDwell_ = nullptr;
    CaptionGroupBox* special_ = nullptr;
    QWidget* heads_ = nullptr;
    QGridLayout* headsGrid_ = nullptr;
    std::array<Channel, 4> channels_{};
};
