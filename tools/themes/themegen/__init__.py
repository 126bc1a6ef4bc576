"""Generator of the embedded card-theme sheets (run by hand: python3 tools/themes/generate.py)."""
