#pragma once

class QProgressBar;

// Sets a gauge's maximum and value as QProgressBar's setters would, but
// only asks for the paint: the progress bar itself repaints at once on a new
// value, inside whatever tick gave it.
void SetGaugeValue(QProgressBar& gauge, int maximum, int value);
