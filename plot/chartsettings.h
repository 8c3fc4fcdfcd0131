#pragma once

// What the chart's curve is drawn for: a temperature and a zoom, as the two
// scroll bars set them. The temperature bar counts in steps of
// KelvinPerPosition, so that its positions stay small whole numbers.
struct ChartSettings
{
    static constexpr int KelvinPerPosition = 10;
    static constexpr int MinimumKelvin = 10000;
    static constexpr int MaximumKelvin = 40000;
    static constexpr int MinimumZoom = 0;
    static constexpr int MaximumZoom = 1200;

    int kelvin = 10000; // a multiple of KelvinPerPosition
    int zoom = 419;     // pixels above the baseline for a normalised value of 1

    static constexpr ChartSettings fromPositions(int temperaturePosition, int zoomPosition)
    {
        // An integer product, then converted: every temperature is a whole
        // number of kelvin.
        return {temperaturePosition * KelvinPerPosition, zoomPosition};
    }
    constexpr int temperaturePosition() const { return kelvin / KelvinPerPosition; }
    constexpr double temperature() const { return kelvin; }

    friend constexpr bool operator==(const ChartSettings &, const ChartSettings &) = default;
};

// Where the window's scroll bars stand at start.
constexpr ChartSettings StartSettings{10000, 419};
