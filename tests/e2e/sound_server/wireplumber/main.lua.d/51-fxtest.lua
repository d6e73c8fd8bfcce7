-- The test's session manager links streams to the null sink only: it opens no device of the
-- machine (wireplumber 0.4; 0.5 reads wireplumber.conf.d).
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
