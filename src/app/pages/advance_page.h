#pragma once

#include "app/pages/parameter_page.h"

#include <array>

class QLabel;
class TTab;

// The Advance page: the two ignition advance maps in one map editor of two
// sheets (each showing the other map for comparison), their rpm and load
// axes, the base advance and the per-cylinder corrections.
class AdvancePage : public ParameterPage {
    Q_OBJECT
public:
    explicit AdvancePage(const PageContext& context, QWidget* parent = nullptr);

    void Create() override;
    void Read() override;
    void Load() override;
    void UpdateVisibility() override; // the corrections of the cylinders there are

    // The current sheet's map into the image after an edit in the editor.
    void StoreAdvanceMaps();
    // The load axis of both sheets by the sensor (0 none, 1 TPS, 2 IAP) and
    // whether each map uses it.
    void SetAdvanceLoadAxis(int sensor, int use1, int use2);
    // Lime while the engine runs below the first rpm point (the unit then
    // fires at the base advance).
    void UpdateBaseAdvanceLabelColor();

    TTab* editor() const { return editor_; }

private:
    void defineSheet(int sheet);
    void loadSheet(int sheet);

    TTab* editor_ = nullptr;
    QLabel* baseAdvanceLabel_ = nullptr;
    QLabel* correctionsLabel_ = nullptr;
    std::array<QLabel*, 4> correctionLabels_{};
};
