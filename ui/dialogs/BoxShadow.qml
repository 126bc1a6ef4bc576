// A soft shadow around a rounded box, drawn ourselves because the software renderer has no shadow effect,
// and without blurring pixels, which costs far too much for a large box at every opening and resize. The
// blur is built from rounded rectangles one pixel apart, each a little larger than the last, whose
// transparencies add up to a Gaussian fall-off: at d pixels outside the box the shadow is as dark as a
// box blurred with a standard deviation of half the blur would be there. The item has the box's geometry.
import QtQuick

Item {
    id: shadow

    property real radius: 8
    property real offsetX: 0
    property real offsetY: 3
    property real blur: 16
    property color color: "#60000000"

    // The rings reach three standard deviations out; past that the shadow is too faint to see.
    readonly property int reach: Math.max(1, Math.ceil(blur * 1.5))

    // The alpha of ring k (1 = next to the box): each ring adds what the rings outside it leave missing.
    readonly property var ringAlphas: {
        const sigma = Math.max(blur / 2, 0.5)
        // The darkness a blurred straight edge has at distance d outside it.
        const darkness = (d) => color.a * 0.5 * (1 - erf(d / (sigma * Math.SQRT2)))
        const alphas = []
        let outside = 0
        for (let k = reach; k >= 1; --k) {
            const wanted = darkness(k - 0.5)
            alphas[k] = outside >= 1 ? 0 : Math.max(0, 1 - (1 - wanted) / (1 - outside))
            outside = wanted
        }
        return alphas
    }

    // The error function, to within 1.5e-7.
    function erf(x) {
        const t = 1 / (1 + 0.3275911 * Math.abs(x))
        const y = 1 - ((((1.061405429 * t - 1.453152027) * t + 1.421413741) * t - 0.284496736) * t
                       + 0.254829592) * t * Math.exp(-x * x)
        return x < 0 ? -y : y
    }

    Repeater {
        model: shadow.reach

        Rectangle {
            required property int index
            // The outermost ring first, so each ring lies on the ones outside it.
            readonly property int ring: shadow.reach - index

            x: shadow.offsetX - ring
            y: shadow.offsetY - ring
            width: shadow.width + 2 * ring
            height: shadow.height + 2 * ring
            radius: shadow.radius + ring
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, shadow.ringAlphas[ring])
        }
    }
}
