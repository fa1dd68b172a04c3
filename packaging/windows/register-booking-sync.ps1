# Registers (or replaces) the Zarvel booking check for the current user.
#   powershell -ExecutionPolicy Bypass -File register-booking-sync.ps1 [-InstallDir DIR]
# DIR holds zarvel-booking-sync.exe and its data folder
# (default: %LOCALAPPDATA%\Programs\Zarvel).
param([string]$InstallDir = "$env:LOCALAPPDATA\Programs\Zarvel")
$ErrorActionPreference = 'Stop'
$runner = Join-Path $InstallDir 'zarvel-booking-sync.exe'
if (-not (Test-Path -LiteralPath $runner)) { throw "not found: $runner" }
$xml = Get-Content -Raw -Encoding UTF8 (Join-Path $PSScriptRoot 'zarvel-booking-sync.xml')
# The definition names the default folder; point it at the one given. Paths go
# in as XML text, escaped.
$escaped = [System.Security.SecurityElement]::Escape($InstallDir)
$xml = $xml.Replace('%LOCALAPPDATA%\Programs\Zarvel', $escaped)
Register-ScheduledTask -TaskPath '\Zarvel\' -TaskName 'BookingSync' -Xml $xml -Force | Out-Null
Write-Output "registered \Zarvel\BookingSync for $env:USERNAME"
