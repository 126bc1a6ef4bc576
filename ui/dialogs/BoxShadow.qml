// A soft shadow around a rounded box, painted ourselves because the software renderer has no shadow effect.
// Only the part outside the box is kept, so a box drawn over it never shows the shadow through its
// anti-aliased corners. The item has the box's geometry; the painting reaches past it by the blur.
import QtQuick

Item {
    id: shadow

    property real radius: 8
    property real offsetX: 0
    property real offsetY: 3
    property real blur: 16
    property color color: "#60000000"

    Canvas {
        id: canvas

        // Room for the blur's tail and the offset on every side.
        readonly property real margin: Math.ceil(shadow.blur * 1.5) + Math.max(Math.abs(shadow.offsetX),
                                                                                Math.abs(shadow.offsetY))

        x: -margin
        y: -margin
        width: shadow.width + 2 * margin
        height: shadow.height + 2 * margin
        enabled: false

        function boxPath(ctx) {
            const r = Math.min(shadow.radius, shadow.width / 2, shadow.height / 2)
            ctx.beginPath()
            ctx.roundedRect(margin, margin, shadow.width, shadow.height, r, r)
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (shadow.width <= 0 || shadow.height <= 0) return
            ctx.save()
            ctx.shadowColor = shadow.color
            ctx.shadowBlur = shadow.blur
            ctx.shadowOffsetX = shadow.offsetX
            ctx.shadowOffsetY = shadow.offsetY
            ctx.fillStyle = shadow.color
            boxPath(ctx)
            ctx.fill()
            ctx.restore()
            // Clear the box's own area, leaving the shadow outside it.
            ctx.globalCompositeOperation = "destination-out"
            ctx.fillStyle = "#ff000000"
            boxPath(ctx)
            ctx.fill()
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }

    onRadiusChanged: canvas.requestPaint()
    onOffsetXChanged: canvas.requestPaint()
    onOffsetYChanged: canvas.requestPaint()
    onBlurChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
}
