#pragma once
// How a transient's currents are drawn against its voltages: the factor k (1, 2 or 5 times a
// power of ten) by which the right (current) axis is finer than the left one, so that both
// waveforms fill the chart.

namespace senvora {

// k for a left-axis extent `left` (the larger of its bounds' magnitudes) and the largest
// absolute current `current`: 1 when either is too small to compare.
double TransientCurrentFactor(double left, double current);

// Milliseconds from the first sample to sample i.
inline double TransientSampleTime(int i, int sample_rate) {
    return sample_rate > 0 ? i * 1000.0 / sample_rate : 0.0;
}

} // namespace senvora
