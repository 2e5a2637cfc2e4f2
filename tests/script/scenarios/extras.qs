# Achievements, music and sound, the background by the hour, the special
# code, the rating window and the links, as a player meets them.
echo -- the menu shows the switches of a fresh game, and links open their pages
frames 1
sprite MusicButton
sprite SoundButton
press OpenURL.ClickTheButton
press PrivacyButton.ClickTheButton
frames 1
urls
load Game
frames 1
log
sounds

echo -- achievement marks one past 10, 100 and 1000
interactable Trees10B
active Achievements.Trees10CheckMark
set AchievementsCounter.TreesCounter 10
frames 1
interactable Trees10B
active Achievements.Trees10CheckMark
set AchievementsCounter.TreesCounter 11
frames 1
interactable Trees10B
active Achievements.Trees10CheckMark
label Trees100BProgress
set AchievementsCounter.TreesCounter 101
set AchievementsCounter.BricksCounter 1001
frames 1
active Achievements.Trees100CheckMark
active Achievements.Trees1000CheckMark
active Achievements.Bricks1000CheckMark
active Achievements.Steels10CheckMark
label Steels10BProgress
echo -- play time: exactly 10 hours is not more than 10
set AchievementsCounter.SpendTimeS 36000
frames 1 0
interactable TimeSpend10B
frames 1 0.01
interactable TimeSpend10B
active Achievements.TimeSpend10CheckMark
active Achievements.TimeSpend25CheckMark
label TimeSpend25BProgress

echo -- the background at 8, 9, 10, 17 and 18 o'clock
hour 8
frames 1
sprite Background
hour 9
frames 1
sprite Background
hour 10
frames 1
sprite Background
hour 17
frames 1
sprite Background
hour 18
frames 1
sprite Background

echo -- the code: rejected in any other spelling, accepted exactly
press OpenCode.Button
frames 1
sprite CodeSkin
text SpecialCode.mainInputField tiber
frames 1
label SpecialCode.mainInputField
get SpecialCode.CodeAccepted
text SpecialCode.mainInputField Tiber
frames 1
label SpecialCode.mainInputField
get SpecialCode.myText
get SpecialCode.CodeAccepted
sprite CodeSkin
log
press OpenCode.NoButton
frames 1

echo -- the music pauses and resumes with its switch; sound effects follow theirs
press AudioScriptButton.MusicButtonClick
frames 1
sprite AudioScriptButton.MusicButton
get AudioScript.Status
frames 10
sounds
press AudioScriptButton.MusicButtonClick
frames 1
sounds
draws 1 0 0 0
press DMG.ClickTheButton
frames 1
sounds
press AudioScriptButton.SoundButtonClick
frames 1
sprite AudioScriptButton.SoundButton
draws 1 0 0 0
press DMG.ClickTheButton
frames 1
sounds

echo -- one music object across the menu and back, still playing
load Menu
frames 1
count music
load Game
frames 1
count music
load Menu
frames 1
load Game
frames 1
count music
sounds
log

echo -- the rating window, every 300 seconds after it is dismissed
active RateApp.window
set RateApp.reopen 0
frames 300 1
active RateApp.window
frames 1 1
active RateApp.window
press RateApp.Sure
frames 1
urls
active RateApp.window
press RateApp.Exit
frames 1
active RateApp.window
get RateApp.reopen
frames 299 1
active RateApp.window
frames 2 1
active RateApp.window

echo -- the switches and the marks come back after a restart; the code does not
press AudioScriptButton.MusicButtonClick
frames 1
restart
frames 1
sprite MusicButton
sprite SoundButton
load Game
frames 1
get AudioScriptButton.Music
get AudioScriptButton.Sound
active Achievements.Trees100CheckMark
get SpecialCode.CodeAccepted
sounds
