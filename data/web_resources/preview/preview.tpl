<!DOCTYPE html>
<html>
<head>
	<meta charset="utf-8">
	<meta name="viewport" content="width=device-width, initial-scale=1">
	<title>Preview</title>
	<style>
		html, body { margin: 0; height: 100%; font-family: sans-serif; background: #2b2f36; color: #eee; }
		body { display: flex; flex-direction: column; }
		.sl-preview-bar { display: flex; flex-wrap: wrap; align-items: center; gap: 16px; padding: 8px 16px; font-size: 13px; }
		.sl-preview-bar a { color: #8cc8ff; }
		.sl-preview-network { flex: 1; }
		.sl-preview-frame { flex: 1; border: 0; width: 100%; background: #fff; }
	</style>
</head>
<body>
	<div class="sl-preview-bar">
		<div class="sl-preview-network" data-sl-qrcode="{{qrcode_url}}">
			<span>{{qrcode_text}}</span><br>
			<a href="{{localNetworkLink}}">{{localNetworkLink}}</a>
		</div>
		<a class="sl-preview-visit" href="{{preview_frame_URL}}" target="_blank">{{visit_text_label}}</a>
	</div>
	<iframe class="sl-preview-frame" src="{{preview_frame_URL}}"></iframe>
</body>
</html>
