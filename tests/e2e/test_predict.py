"""The pixel predictions that the end-to-end run compares with, against figures worked out by hand."""

import unittest

import predict

PIXELS = (1280, 1005)


class CalibrationTest(unittest.TestCase):
    def test_frame_at_the_activation_ratio(self):
        frame = predict.calibration_frame(0.51, PIXELS)
        self.assertEqual(frame.width, 146367.359375)
        self.assertAlmostEqual(frame.height, 74647.35, places=1)
        self.assertEqual(predict.calibration_centre(frame)[0], 93183.6796875)

    def test_circle_has_3600_points_starting_at_the_right(self):
        frame = predict.calibration_frame(0.51, PIXELS)
        points = predict.circle_points(frame)
        cx, cy = predict.calibration_centre(frame)
        self.assertEqual(len(points), 3600)
        self.assertEqual(points[0], (predict.single(cx + 36367.36328125), cy))

    def test_circle_spans_the_published_heights(self):
        for ratio, top, bottom in ((0.51, 956.3, 73691.0), (1.11, 44866.5, 117601.2)):
            ys = [y for _, y in predict.circle_points(predict.calibration_frame(ratio, PIXELS))]
            self.assertAlmostEqual(min(ys), top, delta=0.1)
            self.assertAlmostEqual(max(ys), bottom, delta=0.1)

    def test_ratio_steps(self):
        self.assertEqual(predict.ratio_of(1), 0.53)
        self.assertEqual(predict.ratio_of(3), 0.5700000000000001)

    def test_one_pixel_point_takes_the_pixel_it_falls_in(self):
        frame = predict.calibration_frame(0.51, PIXELS)
        self.assertEqual(frame.dot(frame.width / 2, 0.0, 1), {(640, 0)})


class PlotTest(unittest.TestCase):
    def test_origin_at_ratio_075(self):
        frame = predict.plot_frame(0.75, PIXELS)
        self.assertEqual((frame.width, frame.height), (200.0, 150.0))
        self.assertEqual(predict.plot_origin(frame), (110.0, 75.0))

    def test_rhombus_points_at_45_degrees(self):
        points = predict.ellipse_points(predict.plot_frame(0.75, PIXELS), 20.0, 15.0, 1.0)
        self.assertEqual(len(points), 720)
        at_45 = points[4 * 44:4 * 45]
        expected = [(120.0, 82.5), (120.0, 67.5), (100.0, 82.5), (100.0, 67.5)]
        for (x, y), (ex, ey) in zip(at_45, expected):
            self.assertAlmostEqual(x, ex, places=4)
            self.assertAlmostEqual(y, ey, places=4)

    def test_ellipse_power_2_at_45_degrees(self):
        x, y = predict.ellipse_offsets(20.0, 15.0, 2.0)[44]
        self.assertAlmostEqual(x, 14.142136, places=5)
        self.assertAlmostEqual(y, 10.606602, places=5)

    def test_last_angle_puts_the_rhombus_vertex_on_the_axis(self):
        points = predict.ellipse_points(predict.plot_frame(0.75, PIXELS), 20.0, 15.0, 1.0)
        self.assertEqual([(round(x, 4), round(y, 4)) for x, y in points[-4:]],
                         [(130.0, 75.0), (130.0, 75.0), (90.0, 75.0), (90.0, 75.0)])

    def test_two_pixel_point_covers_the_square_around_the_nearest_corner(self):
        frame = predict.plot_frame(0.75, PIXELS)
        at = 100.0 * 200.0 / PIXELS[0]
        self.assertEqual(frame.dot(at, 0.0, 2), {(99, -1), (100, -1), (99, 0), (100, 0)})


class DeviceRatioTest(unittest.TestCase):
    def test_two_pixel_point_is_round_twice_the_ratio_wide_on_the_device_grid(self):
        frame = predict.plot_frame(0.75, PIXELS, 2.0)
        at = 100.25 * 200.0 / PIXELS[0]
        self.assertEqual(frame.dot(at, 0.0, 2), {(x, y) for x in range(199, 203) for y in range(-2, 2)})
        frame = predict.plot_frame(0.75, PIXELS, 1.5)
        self.assertEqual(frame.dot(at, 0.0, 2), {(x, y) for x in range(149, 152) for y in range(-1, 2)})

    def test_axes_are_one_logical_pixel_wide(self):
        for device_ratio, width in ((1.0, 1), (1.25, 1), (1.5, 2), (2.0, 2), (3.0, 3)):
            frame = predict.plot_frame(0.75, PIXELS, device_ratio)
            self.assertEqual(frame.line_width(), width)
            size = (int(PIXELS[0] * device_ratio), int(PIXELS[1] * device_ratio))
            axes = frame.axes(110.0, 75.0, size)
            self.assertEqual(len(axes), width * (size[0] + size[1]) - width * width)
            self.assertEqual(frame.column(110.0), int(704 * device_ratio + 0.5 - width / 2))

    def test_logical_size_rounds_each_side(self):
        self.assertEqual(predict.logical_size((1279, 1006), 1.5), (853, 671))
        self.assertEqual(predict.logical_size((2560, 2010), 2.0), (1280, 1005))


if __name__ == "__main__":
    unittest.main()
