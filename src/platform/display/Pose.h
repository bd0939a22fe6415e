#pragma once

#include "platform/Matrix.h"

// Everything that a timeline can set on a child. Angles are degrees.
struct Pose {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double skew = 0;
    double alpha = 1;
    double brightness = 0;  // towards black at -1 and white at 1
    double shown = 1;       // visible from one half up

    Matrix GetMatrix() const;

    // A mirroring matrix comes apart with a negative scaleX.
    void SetMatrix(const Matrix& matrix);
};
