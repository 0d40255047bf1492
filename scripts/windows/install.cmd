@echo off
rem Installs Crumbler 2 for every user of this Windows machine. Run it as an
rem administrator from the folder it came in, which holds x86\Crumbler2.dll,
rem x64\Crumbler2.dll, x64\Crumbler2.clap, the VST3 bundle Crumbler2.vst3 and Crumbler2.fxb:
rem
rem   install.cmd [VST_FOLDER_32 [VST_FOLDER_64 [VST3_FOLDER]]]   install
rem   install.cmd /uninstall [VST_FOLDER_32 [VST_FOLDER_64 [VST3_FOLDER]]]
rem
rem The 32-bit DLL goes into VST_FOLDER_32 (default: VSTPlugins under the
rem 32-bit Program Files), the 64-bit DLL into VST_FOLDER_64 (default:
rem VSTPlugins under the 64-bit Program Files; not on 32-bit Windows), the
rem VST3 bundle, which is 64-bit, into VST3_FOLDER (default: VST3 under the
rem 64-bit Common Files, where every VST3 host looks; not on 32-bit Windows),
rem the bank into %ProgramData%\Quillmoor\Crumbler2. The folder of the bank is
rem written as the value "path" of HKLM\SOFTWARE\quillmoor\Crumbler2 in both
rem registry views, since 32-bit and 64-bit hosts read different ones. The
rem CLAP edition, 64-bit only, goes where CLAP hosts look for every user:
rem CLAP under the 64-bit Common Files.
setlocal

set "source=%~dp0"
set "key=HKLM\SOFTWARE\quillmoor\Crumbler2"
set "bankfolder=%ProgramData%\Quillmoor\Crumbler2"

set "mode=install"
if /i "%~1"=="/uninstall" (
  set "mode=uninstall"
  shift
)

rem Which Program Files is which depends on the bitness of this cmd.exe:
rem ProgramW6432 names the 64-bit one wherever there is one.
set "programs32=%ProgramFiles%"
if defined ProgramFiles(x86) set "programs32=%ProgramFiles(x86)%"
set "programs64="
if defined ProgramW6432 set "programs64=%ProgramW6432%"
set "vst3="
if defined CommonProgramW6432 set "vst3=%CommonProgramW6432%\VST3"

set "vst32=%programs32%\VSTPlugins"
set "vst64="
if defined programs64 set "vst64=%programs64%\VSTPlugins"
set "clapfolder="
if defined CommonProgramW6432 set "clapfolder=%CommonProgramW6432%\CLAP"
if not "%~1"=="" set "vst32=%~1"
if not "%~2"=="" set "vst64=%~2"
if not "%~3"=="" set "vst3=%~3"

if "%mode%"=="uninstall" goto uninstall

if not exist "%source%x86\Crumbler2.dll" goto missing
if not exist "%source%Crumbler2.fxb" goto missing

call :place "%source%Crumbler2.fxb" "%bankfolder%" Crumbler2.fxb
if errorlevel 1 goto failed

call :place "%source%x86\Crumbler2.dll" "%vst32%" Crumbler2.dll
if errorlevel 1 goto failed
reg add "%key%" /v path /t REG_SZ /d "%bankfolder%" /f /reg:32 >nul
if errorlevel 1 goto failed
echo Installed the 32-bit plug-in as %vst32%\Crumbler2.dll

if not defined vst64 goto installed
if not exist "%source%x64\Crumbler2.dll" goto installed
call :place "%source%x64\Crumbler2.dll" "%vst64%" Crumbler2.dll
if errorlevel 1 goto failed
reg add "%key%" /v path /t REG_SZ /d "%bankfolder%" /f /reg:64 >nul
if errorlevel 1 goto failed
echo Installed the 64-bit plug-in as %vst64%\Crumbler2.dll

if not defined vst3 goto clap
if not exist "%source%Crumbler2.vst3\Contents\x86_64-win\Crumbler2.vst3" goto clap
rem The bundle as a whole, replacing an older one.
if exist "%vst3%\Crumbler2.vst3" rd /s /q "%vst3%\Crumbler2.vst3"
call :place "%source%Crumbler2.vst3\Contents\x86_64-win\Crumbler2.vst3" "%vst3%\Crumbler2.vst3\Contents\x86_64-win" Crumbler2.vst3
if errorlevel 1 goto failed
call :place "%source%Crumbler2.vst3\Contents\Resources\moduleinfo.json" "%vst3%\Crumbler2.vst3\Contents\Resources" moduleinfo.json
if errorlevel 1 goto failed
echo Installed the VST3 edition as %vst3%\Crumbler2.vst3

:clap
if not defined clapfolder goto installed
if not exist "%source%x64\Crumbler2.clap" goto installed
call :place "%source%x64\Crumbler2.clap" "%clapfolder%" Crumbler2.clap
if errorlevel 1 goto failed
echo Installed the CLAP plug-in as %clapfolder%\Crumbler2.clap

:installed
echo Installed the factory bank as %bankfolder%\Crumbler2.fxb
exit /b 0

:uninstall
if exist "%vst32%\Crumbler2.dll" del /f /q "%vst32%\Crumbler2.dll"
if defined vst64 if exist "%vst64%\Crumbler2.dll" del /f /q "%vst64%\Crumbler2.dll"
if defined vst3 if exist "%vst3%\Crumbler2.vst3" rd /s /q "%vst3%\Crumbler2.vst3"
if defined clapfolder if exist "%clapfolder%\Crumbler2.clap" del /f /q "%clapfolder%\Crumbler2.clap"
if exist "%bankfolder%\Crumbler2.fxb" del /f /q "%bankfolder%\Crumbler2.fxb"
if exist "%bankfolder%" rd "%bankfolder%" 2>nul
if exist "%ProgramData%\Quillmoor" rd "%ProgramData%\Quillmoor" 2>nul
reg delete "%key%" /f /reg:32 >nul 2>nul
if defined programs64 reg delete "%key%" /f /reg:64 >nul 2>nul
echo Removed Crumbler 2
exit /b 0

:place
rem Copies file %1 into folder %2 as %3, making the folders; errorlevel 1 when
rem the copy is not there afterwards (a host holding the old DLL open, say).
if not exist "%~2" mkdir "%~2"
copy /y "%~1" "%~2\%~3" >nul
if errorlevel 1 exit /b 1
fc /b "%~1" "%~2\%~3" >nul
if errorlevel 1 exit /b 1
exit /b 0

:missing
echo install.cmd must stay in the folder with x86\Crumbler2.dll, x64\Crumbler2.dll and Crumbler2.fxb. 1>&2
exit /b 1

:failed
echo Installing Crumbler 2 failed: run install.cmd as an administrator. 1>&2
exit /b 1
