# Registers (or replaces) the Zarvel booking check for the current user; no
# administrator rights needed.
#   powershell -ExecutionPolicy Bypass -File register-booking-sync.ps1 [-InstallDir DIR]
# DIR holds zarvel-booking-sync.exe and its data folder
# (default: %ProgramFiles%\Zarvel, where the installer puts it).
param([string]$InstallDir = "$env:ProgramFiles\Zarvel")
$ErrorActionPreference = 'Stop'
$runner = Join-Path $InstallDir 'zarvel-booking-sync.exe'
if (-not (Test-Path -LiteralPath $runner)) { throw "not found: $runner" }

$ns = 'http://schemas.microsoft.com/windows/2004/02/mit/task'
[xml]$task = Get-Content -Raw -Encoding UTF8 (Join-Path $PSScriptRoot 'zarvel-booking-sync.xml')
$user = [System.Security.Principal.WindowsIdentity]::GetCurrent().Name

# The logon that starts the repetitions, and the account the runs use: this user.
$trigger = $task.Task.Triggers.LogonTrigger
$id = $task.CreateElement('UserId', $ns); $id.InnerText = $user
[void]$trigger.InsertBefore($id, $trigger.Item('Delay'))
$principal = $task.Task.Principals.Principal
$id = $task.CreateElement('UserId', $ns); $id.InnerText = $user
[void]$principal.PrependChild($id)

# Set as element text, so any folder name goes in as it is.
$exec = $task.Task.Actions.Exec
$exec.Item('Command').InnerText = '"' + $runner + '"'
$exec.Item('WorkingDirectory').InnerText = $InstallDir

Register-ScheduledTask -TaskPath '\Zarvel\' -TaskName 'BookingSync' -Xml $task.OuterXml -Force | Out-Null
Write-Output "registered \Zarvel\BookingSync for $user"
