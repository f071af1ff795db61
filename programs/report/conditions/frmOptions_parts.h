// What the pages of the common-conditions window share: the number boxes
// of its fields and the rounding their values take.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cfenv>
#include <cmath>

namespace garvel::options_parts {

// Halves go to the even neighbour, whatever rounding mode is in force.
inline double RoundHalfEven(double value) {
    const int kept = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(kept);
    return r;
}

inline bool InRange(double value, double low, double high) { return value >= low && value <= high; }

inline QLineEdit* NumberBox(QWidget* parent, const QString& name, int width = 56) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace garvel::options_parts
