#include "ui/theme/theme_pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "ui/theme/theme_palette.h"

namespace yy {

namespace {

struct PictureArt {
    const char16_t* button;
    const char16_t* file;  // without the theme, for art that both themes share
    QSize size;
};

constexpr QSize kToolbarPicture(16, 16);
constexpr QSize kTogglePicture(26, 16);
// Leaves room for the indicator and the caption on the 330x220 radio button.
constexpr QSize kPreviewSize(250, 150);
constexpr int kDrawScale = 2;  // drawn at twice the size, so high-DPI screens stay sharp

const std::array<PictureArt, 9> kPictureButtons = {{
    {u"超级按钮_主题切换", u"theme_toggle", kTogglePicture},
    {u"超级按钮_设置", u"settings", kToolbarPicture},
    {u"超级按钮_二维码工具", u"qr_tool", kToolbarPicture},
    {u"超级按钮_工具栏帮助文档", u"help", kToolbarPicture},
    {u"超级按钮_官网网址", u"website", kToolbarPicture},
    {u"超级按钮_官方QQ群", u"qq_group", kToolbarPicture},
    {u"超级按钮_查看运行日志", u"run_log", kToolbarPicture},
    {u"超级按钮_保存配置", u"save", kToolbarPicture},
    {u"超级按钮_退出程序", u"exit", kToolbarPicture},
}};

QString theme_suffix(ThemeId theme) {
    return theme == ThemeId::gray_black ? QStringLiteral("_gray_black")
                                        : QStringLiteral("_black_orange");
}

QByteArray read_art(const QString& name) {
    QFile file(QStringLiteral(":/theme/") + name + QStringLiteral(".svg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPixmap render(const QByteArray& svg, QSize pixels) {
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QPixmap render_sharp(const QByteArray& svg, QSize size) {
    QPixmap pixmap = render(svg, size * kDrawScale);
    pixmap.setDevicePixelRatio(kDrawScale);
    return pixmap;
}

// The pictures are drawn in currentColor; each state gets its colour from the palette.
QPixmap tinted(QByteArray svg, QSize size, Rgb colour) {
    const QByteArray hex = to_qcolor(colour).name().toLatin1();
    return render_sharp(svg.replace("currentColor", hex), size);
}

const PictureArt* find_art(const QString& button_name) {
    for (const PictureArt& art : kPictureButtons) {
        if (button_name == QStringView(art.button)) {
            return &art;
        }
    }
    return nullptr;
}

}  // namespace

QStringList picture_button_names() {
    QStringList names;
    for (const PictureArt& art : kPictureButtons) {
        names.append(QString::fromUtf16(art.button));
    }
    return names;
}

QIcon picture_button_icon(const QString& button_name, ThemeId theme) {
    const PictureArt* art = find_art(button_name);
    if (art == nullptr) {
        return {};
    }
    QString file = QString::fromUtf16(art->file);
    QByteArray svg = read_art(file + theme_suffix(theme));
    if (svg.isEmpty()) {
        svg = read_art(file);
    }
    const ThemePalette& colours = palette(theme);
    QIcon icon;
    icon.addPixmap(tinted(svg, art->size, colours.picture), QIcon::Normal);
    icon.addPixmap(tinted(svg, art->size, colours.picture_hover), QIcon::Active);
    icon.addPixmap(tinted(svg, art->size, colours.picture_disabled), QIcon::Disabled);
    return icon;
}

QSize picture_size(const QString& button_name) {
    const PictureArt* art = find_art(button_name);
    return art == nullptr ? QSize() : art->size;
}

QIcon window_icon(ThemeId theme) {
    QIcon icon;
    const QByteArray svg = read_art(QStringLiteral("app_icon") + theme_suffix(theme));
    for (int side : {16, 32, 48}) {
        icon.addPixmap(render(svg, QSize(side, side)));
    }
    return icon;
}

QPixmap theme_preview(ThemeId theme) {
    return render_sharp(read_art(QStringLiteral("preview") + theme_suffix(theme)), kPreviewSize);
}

}  // namespace yy
