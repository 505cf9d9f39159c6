// Draws the help picture of the automatic responses (details/pictures/helprespauto.png): how an automatic response
// generates an event and its action. Run it after changing the drawing and commit the picture it writes:
//   build/bin/brevio-draw-help-respauto details/pictures/helprespauto.png
// It refuses to write a picture whose texts overlap or leave their shapes.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// The picture's size in pixels; drawFlow keeps a 6-pixel margin inside it, so its lane frame spans
// 1137 by 448.
constexpr int width = 1149, height = 460;
// fonts-liberation2, which scripts/setup installs: the same letters on every build machine.
constexpr char regularFont[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
// Registered alongside the regular file so the bold title font has a face of the same family; if
// either file fails to load, the Picture constructor throws before anything is drawn.
constexpr char boldFont[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// The colour of every text, arrow line, arrow head and note association; only the lane frame is
// drawn in plain black.
const QColor ink(0x20, 0x20, 0x20);
// Each kind of shape has a border and a fill colour, and draw(Shape) picks the pair by Kind.
const QColor stepBorder(0x1f, 0x5f, 0xb4), stepFill(0xf4, 0xf8, 0xfe);
const QColor decisionBorder(0xb0, 0x8c, 0x00), decisionFill(0xff, 0xe8, 0x6e);
const QColor startBorder(0x2e, 0x8b, 0x2e), startFill(0xc8, 0xf0, 0xc0);
const QColor endBorder(0xc0, 0x10, 0x10), endFill(0xf8, 0xc8, 0xc8);
const QColor noteBorder(0xb0, 0x40, 0x40), noteFill(0xf6, 0xcc, 0xcc);

// Kind sets both the outline draw uses and where the text goes: Step and Note hold their text
// inside, while Start, End and Decision use textBox.
enum class Kind { Start, End, Decision, Step, Note };

/// A shape of the flow; a decision's question stands in the text box beside it, any other text inside.
struct Shape {
    Kind kind;
    // centre and size give the bounding box, and left/right/top/bottom are the midpoints of its
    // edges, where arrows attach: a 56 by 56 decision at (215, 72) has left() at (187, 72) and
    // bottom() at (215, 100).
    QPointF centre;
    QSizeF size;
    // nullptr draws no text at all, as for the end circle.
    const char *text;
    QRectF textBox = {};   ///< decisions and events: where their text stands, else inside the shape
    QPointF left() const { return centre - QPointF(size.width() / 2, 0); }
    QPointF right() const { return centre + QPointF(size.width() / 2, 0); }
    QPointF top() const { return centre - QPointF(0, size.height() / 2); }
    QPointF bottom() const { return centre + QPointF(0, size.height() / 2); }
    QRectF bounds() const { return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()}; }
};

/// An arrow along its points, the head on the last one; a label, when given, stands in its box.
struct Arrow {
    // Needs at least two points: draw reads front(), and the head takes its direction from the
    // last two, which must differ.
    std::vector<QPointF> points;
    const char *label = nullptr;
    QRectF labelBox = {};
    // False for lines that run into another line rather than into a shape, such as the merges and
    // the drops onto the bottom line.
    bool head = true;
};

// For example around({92, 106}, 60, 18) is the rectangle at (62, 97) sized 60 by 18.
QRectF around(QPointF centre, qreal w, qreal h) { return {centre.x() - w / 2, centre.y() - h / 2, w, h}; }

class Picture {
public:
    // The painter starts on image at once, so image has to be declared before painter. The fonts
    // are registered before the family name below is used, so that "Liberation Sans" resolves to
    // the files just loaded.
    Picture() : image(width, height, QImage::Format_RGB32), painter(&image)
    {
        const int regular = QFontDatabase::addApplicationFont(QString::fromLatin1(regularFont));
        const int bold = QFontDatabase::addApplicationFont(QString::fromLatin1(boldFont));
        if (regular < 0 || bold < 0)
            throw std::runtime_error("the fonts of fonts-liberation2 are missing: run scripts/setup");
        // An image built from a size alone has undefined pixels, so the white background must be
        // painted first.
        image.fill(Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        textFont = QFont(QStringLiteral("Liberation Sans"));
        textFont.setPixelSize(13);
        labelFont = textFont;
        labelFont.setPixelSize(12);
        titleFont = textFont;
        titleFont.setPixelSize(14);
        titleFont.setBold(true);
    }

    // Draws the frame, a title column titleWidth wide along its left edge, and the title inside
    // that column.
    void lane(const QRectF &frame, qreal titleWidth, const char *title)
    {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
        painter.drawLine(QPointF(frame.left() + titleWidth, frame.top()), QPointF(frame.left() + titleWidth, frame.bottom()));
        // Written bottom to top along the lane's left edge.
        painter.save();
        // After this translate and the -90 degree turn, x runs up the lane and y across it, so the
        // box is the frame's height less 20 long and titleWidth deep: 428 by 34 for the 448-pixel
        // frame.
        painter.translate(frame.left() + titleWidth / 2, frame.center().y());
        painter.rotate(-90);
        const QRectF box = around({0, 0}, frame.height() - 20, titleWidth);
        painter.setFont(titleFont);
        // The title is only checked against its box; it is never added to texts, so later texts
        // are not tested against it.
        requireFits(box, QString::fromUtf8(title), titleFont, Qt::AlignCenter);
        painter.drawText(box, Qt::AlignCenter, QString::fromUtf8(title));
        painter.restore();
    }

    void draw(const Shape &s)
    {
        const QRectF r = s.bounds();
        switch (s.kind) {
        case Kind::Start: ellipse(r, startBorder, startFill, 2); break;
        // The end circle gets a 4.5-pixel border against the start circle's 2, which sets the two
        // apart.
        case Kind::End: ellipse(r, endBorder, endFill, 4.5); break;
        case Kind::Decision: {
            // The diamond runs through the four edge midpoints, so its corners are exactly where
            // arrows attach.
            QPainterPath diamond;
            diamond.moveTo(s.top());
            diamond.lineTo(s.right());
            diamond.lineTo(s.bottom());
            diamond.lineTo(s.left());
            diamond.closeSubpath();
            painter.setPen(QPen(decisionBorder, 1.6));
            painter.setBrush(decisionFill);
            painter.drawPath(diamond);
            break;
        }
        case Kind::Step:
            painter.setPen(QPen(stepBorder, 1.8));
            painter.setBrush(stepFill);
            painter.drawRoundedRect(r, 9, 9);
            break;
        case Kind::Note:
            painter.setPen(QPen(noteBorder, 1.2));
            painter.setBrush(noteFill);
            painter.drawRect(r);
            break;
        }
        if (!s.text)
            return;
        // Steps and notes centre their text inside, 8 pixels in from the sides and 4 from top and
        // bottom. The other shapes use textBox, right-aligned when its centre lies left of the
        // shape. Alert's box runs from x 62 to 179, with its centre at 120.5 and left of 214, so
        // the question ends 8 pixels short of the diamond's left corner at 187. The 1-pixel
        // tolerance keeps boxes centred on the shape, like the start label at x 92, centred.
        const bool inside = s.kind == Kind::Step || s.kind == Kind::Note;
        text(inside ? r.adjusted(8, 4, -8, -4) : s.textBox, s.text, textFont,
             inside ? Qt::AlignCenter : s.textBox.center().x() < s.centre.x() - 1 ? Qt::AlignRight | Qt::AlignVCenter
                                                                                 : Qt::AlignCenter);
    }

    void draw(const Arrow &a)
    {
        // Flat caps end a line exactly on its last point, where the head covers it; miter joins
        // keep bent arrows sharp at their corners.
        painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        QPainterPath path(a.points.front());
        for (size_t i = 1; i < a.points.size(); ++i)
            path.lineTo(a.points[i]);
        painter.drawPath(path);
        if (a.head)
            head(a.points[a.points.size() - 2], a.points.back());
        if (a.label)
            text(a.labelBox, a.label, labelFont, Qt::AlignCenter);
    }

    /// The dotted line that ties a note to its step.
    void association(QPointF from, QPointF to)
    {
        painter.setPen(QPen(ink, 1.2, Qt::DotLine));
        painter.drawLine(from, to);
    }

    // Ends the painter so all drawing reaches the image before it is written; no drawing may
    // follow.
    void save(const QString &path)
    {
        painter.end();
        if (!image.save(path))
            throw std::runtime_error("cannot write " + path.toStdString());
    }

private:
    void ellipse(const QRectF &r, const QColor &border, const QColor &fill, qreal thickness)
    {
        painter.setPen(QPen(border, thickness));
        painter.setBrush(fill);
        painter.drawEllipse(r);
    }

    // A filled head whose tip touches the shape's edge.
    void head(QPointF from, QPointF tip)
    {
        // u is the unit vector along the last segment and n is at right angles to it. The base
        // lies 10 pixels back from the tip, so the head is 10 long and 9 wide.
        const QPointF d = tip - from;
        const qreal length = std::hypot(d.x(), d.y());
        const QPointF u = d / length, n(-u.y(), u.x());
        const QPointF base = tip - u * 10;
        QPainterPath p(tip);
        p.lineTo(base + n * 4.5);
        p.lineTo(base - n * 4.5);
        p.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(p);
    }

    void text(const QRectF &box, const char *utf8, const QFont &font, Qt::Alignment align)
    {
        const QString s = QString::fromUtf8(utf8);
        // Measured with word wrap, exactly as drawText lays the text out below.
        const QRectF used = requireFits(box, s, font, int(align) | Qt::TextWordWrap);
        // Overlap is judged on the space the words really take, not on the boxes, so boxes may
        // cross as long as their words do not.
        for (const QRectF &other : texts)
            if (other.intersects(used))
                throw std::runtime_error("text overlaps another: " + s.toStdString());
        texts.push_back(used);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(box, int(align) | Qt::TextWordWrap, s);
    }

    QRectF requireFits(const QRectF &box, const QString &s, const QFont &font, int flags)
    {
        // The half-pixel slack absorbs rounding in the measured bounds, so text that just fills
        // its box still passes.
        const QRectF used = QFontMetricsF(font).boundingRect(box, flags, s);
        if (!box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(used))
            throw std::runtime_error("text does not fit its box: " + s.toStdString());
        return used;
    }

    QImage image;
    QPainter painter;
    QFont textFont, labelFont, titleFont;
    std::vector<QRectF> texts;
};

void drawFlow(Picture &picture)
{
    // The single lane, inset 6 pixels on every side, with a 34-pixel title column.
    const QRectF frame(6, 6, width - 12, height - 12);
    picture.lane(frame, 34, "Resposta automática / Geração de evento e ação");

    // Rows and columns of the flow.
    constexpr qreal r1 = 72, r2 = 172, r3 = 272, r4 = 352, under = 420;
    // x coordinates of the columns; merge is where the three link steps join before "Evento
    // gerado".
    constexpr qreal decisions = 215, steps = 410, merge = 540, generated = 650, rules = 840, trip = 1030;
    const QSizeF diamond(56, 56), step(190, 54), small(150, 46);

    // The start label sits under the circle: the circle ends at y 90, and the label box spans 97
    // to 115.
    const Shape start{Kind::Start, {92, r1}, {36, 36}, "Início", around({92, r1 + 34}, 60, 18)};
    const Shape macro{Kind::Decision, {decisions, r1}, diamond, "Gerar evento com macro?", around({decisions, r1 - 44}, 200, 20)};
    const Shape alert{Kind::Decision, {decisions, r2}, diamond, "Gerar evento para alerta?",
                      QRectF(62, r2 - 22, decisions - 28 - 62 - 8, 44)};
    const Shape command{Kind::Decision, {decisions, r3}, diamond, "Gerar evento para comando",
                        QRectF(62, r3 - 22, decisions - 28 - 62 - 8, 44)};
    const Shape noEvent{Kind::Step, {decisions, r4 + 4}, small, "Não será gerado o evento"};
    const Shape linkMacro{Kind::Step, {steps, r1}, step, "Tabelas básicas Tela - Vincular eventos macro"};
    const Shape linkAlert{Kind::Step, {steps, r2}, step, "Tabelas básicas Tela - Vincular eventos alerta"};
    const Shape linkCommand{Kind::Step, {steps, r3}, step, "Tabelas básicas Tela - Vincular eventos alerta"};
    const Shape eventMade{Kind::Step, {generated, r1}, {140, 46}, "Evento gerado"};
    const Shape note{Kind::Note, {generated + 200, r1}, {200, 34}, "Tabelas - Resposta automática"};
    const Shape linked{Kind::Decision, {generated, r2}, diamond, "Vinculou evento a regra?",
                       QRectF(generated + 32, r2 - 58, 100, 34)};
    const Shape several{Kind::Decision, {rules, r2}, diamond, "Mais de uma regra de GR configurada?",
                        around({rules + 20, r2 - 50}, 140, 34)};
    const Shape tripRule{Kind::Step, {trip, r2}, {200, 60}, "O sistema irá pegar a regra da viagem e não a genérica"};
    const Shape genericRule{Kind::Step, {rules, r3}, {160, 50}, "Pega a ação da regra genérica"};
    const Shape createAction{Kind::Step, {trip, r3}, {160, 50}, "Cria ação de execução"};
    const Shape end{Kind::End, {1100, under}, {36, 36}, nullptr};

    // Shapes go first, so arrow heads are painted over the borders they touch.
    for (const Shape *s : {&start, &macro, &alert, &command, &noEvent, &linkMacro, &linkAlert, &linkCommand, &eventMade,
                           &note, &linked, &several, &tripRule, &genericRule, &createAction, &end})
        picture.draw(*s);
    picture.association(eventMade.right(), note.left());

    // Horizontal "Sim" labels are centred between the two shapes, 10 pixels above the line; "Não"
    // labels stand 20 pixels right of their vertical line. For the command's "Não", the label is
    // centred at y 316.5, halfway between the diamond's bottom at 300 and noEvent's top at 333.
    const std::vector<Arrow> arrows = {
        {{start.right(), macro.left()}},
        {{macro.right(), linkMacro.left()}, "Sim", around({(macro.right().x() + linkMacro.left().x()) / 2, r1 - 10}, 40, 16)},
        {{macro.bottom(), alert.top()}, "Não", around({decisions + 20, (r1 + r2) / 2}, 32, 16)},
        {{alert.right(), linkAlert.left()}, "Sim", around({(alert.right().x() + linkAlert.left().x()) / 2, r2 - 10}, 40, 16)},
        {{alert.bottom(), command.top()}, "Não", around({decisions + 20, (r2 + r3) / 2}, 32, 16)},
        {{command.right(), linkCommand.left()}, "Sim", around({(command.right().x() + linkCommand.left().x()) / 2, r3 - 10}, 40, 16)},
        {{command.bottom(), noEvent.top()}, "Não", around({decisions + 20, (r3 + 28 + noEvent.top().y()) / 2}, 32, 16)},
        // The three links join on their way into "Evento gerado".
        {{linkMacro.right(), eventMade.left()}},
        {{linkAlert.right(), {merge, r2}, {merge, r1}}, nullptr, {}, false},
        {{linkCommand.right(), {merge, r3}, {merge, r2}}, nullptr, {}, false},
        {{eventMade.bottom(), linked.top()}},
        {{linked.bottom(), {generated, r4 + 4}, noEvent.right()}, "Não", around({generated + 20, r2 + 46}, 32, 16)},
        {{linked.right(), several.left()}, "Sim", around({(linked.right().x() + several.left().x()) / 2, r2 + 12}, 40, 16)},
        {{several.right(), tripRule.left()}, "Sim", around({(several.right().x() + tripRule.left().x()) / 2, r2 + 12}, 40, 16)},
        {{several.bottom(), genericRule.top()}},
        {{tripRule.bottom(), createAction.top()}},
        // Every way ends along one line under the diagram.
        {{noEvent.bottom(), {decisions, under}, end.left()}},
        {{genericRule.bottom(), {rules, under}}, nullptr, {}, false},
        {{createAction.bottom(), {trip, under}}, nullptr, {}, false},
    };
    for (const Arrow &a : arrows)
        picture.draw(a);
}

} // namespace

// Takes one argument, the output path. A wrong argument count exits with 2; a missing font, a text
// that overflows or overlaps, or a failed write prints the reason and exits with 1.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
        return 2;
    }
    // Set before QGuiApplication is built so the tool runs with no display; the application object
    // is still needed for the fonts and painting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        Picture picture;
        drawFlow(picture);
        picture.save(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
