#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace brevio {

// Kinds that the uniform look recognises by type; plain QLabel and QGroupBox keep their look.

/// A borderless container that takes its parent's colour under the uniform look.
class Panel : public QFrame {
    Q_OBJECT
public:
    Panel(const QString &name, QWidget *parent) : QFrame(parent)
    {
        setObjectName(name);
        setFrameShape(QFrame::NoFrame);
    }
};

/// A label that the uniform look makes transparent and borderless.
class StyledLabel : public QLabel {
    Q_OBJECT
public:
    StyledLabel(const QString &name, const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        setObjectName(name);
        setAutoFillBackground(true);
    }
};

/// A group box that the uniform look makes transparent.
class StyledGroupBox : public QGroupBox {
    Q_OBJECT
public:
    StyledGroupBox(const QString &name, const QString &title, QWidget *parent) : QGroupBox(title, parent)
    {
        setObjectName(name);
        setAutoFillBackground(true);
    }
};

} // namespace brevio
