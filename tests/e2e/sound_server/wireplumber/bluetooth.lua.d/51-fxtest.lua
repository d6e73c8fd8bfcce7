-- No Bluetooth device either (wireplumber 0.4).
bluez_monitor.enabled = false
