; The Windows installer of Crumbler 2, for NSIS 3 (makensis), made by
; scripts/package-windows.sh from the folder scripts/build-windows.sh fills:
;   makensis -DVERSION=2.1.0 -DPACKAGE=<folder> -DOUTFILE=<setup.exe>
;            [-DVST3_BUNDLE=<Crumbler2.vst3 folder>] [-DCLAP64=<file>] [-DCLAP32=<file>]
; It installs for every user of the machine, as install.cmd does:
;   the 32-bit VST 2.4 DLL   into VSTPlugins under the 32-bit Program Files
;   the 64-bit VST 2.4 DLL   into VSTPlugins under the 64-bit Program Files
;                            (both folders can be changed on a page, or with
;                            /VST32=FOLDER and /VST64=FOLDER)
;   the VST3 bundle          into Common Files\VST3, when the build has one
;   the CLAP files           into Common Files\CLAP, when the build has them
;   the factory bank         into %ProgramData%\Quillmoor\Crumbler2
;   the value "path" naming that folder under HKLM\SOFTWARE\quillmoor\Crumbler2,
;   in both registry views, since 32-bit and 64-bit hosts read different ones;
;   Uninstall.exe in Program Files\Quillmoor\Crumbler2, and its entry in the
;   list of installed programs, which also records where everything went.
; /S installs (and Uninstall.exe /S uninstalls) without a window.
; The uninstaller removes what the installer placed, and of the folders only
; those the installer made, once they are empty.

Unicode true
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include WordFunc.nsh

!ifndef VERSION | PACKAGE | OUTFILE
  !error "give -DVERSION, -DPACKAGE and -DOUTFILE (scripts/package-windows.sh does)"
!endif

!define PRODUCT "Crumbler 2"
!define VENDOR "Quillmoor"
!define CONFIG_KEY "SOFTWARE\quillmoor\Crumbler2"
!define VENDOR_KEY "SOFTWARE\quillmoor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Crumbler2"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\${VENDOR}\Crumbler2"
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PRODUCT}, version ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${VENDOR}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright ${VENDOR}"

; Where each part goes, and the deepest folder above it that existed before
; this installer first ran: the uninstaller removes the folders below that
; one, never that one itself.
Var Vst32Dir
Var Vst32Kept
Var Vst64Dir
Var Vst64Kept
Var BankDir
Var BankKept
!ifdef VST3_BUNDLE
  Var Vst3Dir
  Var Vst3Kept
!endif
!ifdef CLAP64
  Var Clap64Dir
  Var Clap64Kept
!endif
!ifdef CLAP32
  Var Clap32Dir
  Var Clap32Kept
!endif
Var InstKept

!define MUI_ABORTWARNING
!define MUI_DIRECTORYPAGE_VARIABLE $Vst32Dir
!define MUI_PAGE_HEADER_TEXT "Folder of the 32-bit plug-in"
!define MUI_PAGE_HEADER_SUBTEXT "Where 32-bit hosts look for VST 2.4 plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup puts the 32-bit VST 2.4 plug-in, Crumbler2.dll, into this folder. Choose the folder your 32-bit hosts search for VST plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "32-bit VST 2.4 plug-in folder"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipOn32BitWindows
!define MUI_DIRECTORYPAGE_VARIABLE $Vst64Dir
!define MUI_PAGE_HEADER_TEXT "Folder of the 64-bit plug-in"
!define MUI_PAGE_HEADER_SUBTEXT "Where 64-bit hosts look for VST 2.4 plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup puts the 64-bit VST 2.4 plug-in, Crumbler2.dll, into this folder. Choose the folder your 64-bit hosts search for VST plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "64-bit VST 2.4 plug-in folder"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Both registry views on 64-bit Windows, the one there is on 32-bit Windows.
!macro ForEachView MACRO
  ${If} ${RunningX64}
    SetRegView 32
    !insertmacro ${MACRO}
    SetRegView 64
  ${EndIf}
  !insertmacro ${MACRO}
!macroend

; The list of installed programs lives in the machine's native view.
!macro NativeView
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
!macroend

; $R0 = the deepest folder at or above $R0 that exists.
!macro ExistingAncestor UN
Function ${UN}ExistingAncestor
  ${DoUntil} ${FileExists} "$R0\*.*"
    ${GetParent} $R0 $R1
    ${If} $R1 == ""
    ${OrIf} $R1 == $R0
      ${ExitDo}
    ${EndIf}
    StrCpy $R0 $R1
  ${Loop}
FunctionEnd
!macroend
!insertmacro ExistingAncestor ""

; Removes folder $R0 and the folders above it, up to but not including $R1,
; each only when it is empty.
Function un.RemoveMadeFolders
  ${Do}
    ${If} $R0 == $R1
    ${OrIf} $R0 == ""
      ${ExitDo}
    ${EndIf}
    RMDir $R0
    ${If} ${FileExists} "$R0\*.*"
      ${ExitDo}
    ${EndIf}
    ${GetParent} $R0 $R0
  ${Loop}
FunctionEnd

; KEPT = where DIR's made folders stop: the previous installation's answer
; when it used the same folder, else the deepest folder that exists now.
!macro FindKept DIR KEPT NAME
  ClearErrors
  ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "${NAME}Folder"
  ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "${NAME}Kept"
  ${If} ${Errors}
  ${OrIf} $R2 != ${DIR}
    StrCpy $R0 ${DIR}
    Call ExistingAncestor
    StrCpy ${KEPT} $R0
  ${Else}
    StrCpy ${KEPT} $R3
  ${EndIf}
!macroend

!macro RecordPlace DIR KEPT NAME
  WriteRegStr HKLM "${UNINSTALL_KEY}" "${NAME}Folder" ${DIR}
  WriteRegStr HKLM "${UNINSTALL_KEY}" "${NAME}Kept" ${KEPT}
!macroend

Function SkipOn32BitWindows
  ${IfNot} ${RunningX64}
    Abort
  ${EndIf}
FunctionEnd

Function .onInit
  SetShellVarContext all
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONINFORMATION "${PRODUCT} is installed for every user of this computer, which needs an administrator's rights.$\r$\n$\r$\nPlease start Setup again as an administrator (right-click, Run as administrator)." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}

  ; The folders install.cmd chooses, or those of the installation before.
  !insertmacro NativeView
  ${If} ${RunningX64}
    StrCpy $Vst32Dir "$PROGRAMFILES32\VSTPlugins"
    StrCpy $Vst64Dir "$PROGRAMFILES64\VSTPlugins"
  ${Else}
    StrCpy $Vst32Dir "$PROGRAMFILES\VSTPlugins"
    StrCpy $Vst64Dir ""
  ${EndIf}
  ClearErrors
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "Vst32Folder"
  ${IfNot} ${Errors}
    StrCpy $Vst32Dir $0
  ${EndIf}
  ClearErrors
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "Vst64Folder"
  ${IfNot} ${Errors}
  ${AndIf} ${RunningX64}
    StrCpy $Vst64Dir $0
  ${EndIf}
  ; "/VST32=C:\My Plug-ins" reaches here quoted as a whole or in its value;
  ; without the quotes each option runs to the next " /".
  ${GetParameters} $1
  ${WordReplace} $1 `"` `` "+" $1
  ClearErrors
  ${GetOptions} $1 "/VST32=" $0
  ${IfNot} ${Errors}
    StrCpy $Vst32Dir $0
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/VST64=" $0
  ${IfNot} ${Errors}
  ${AndIf} ${RunningX64}
    StrCpy $Vst64Dir $0
  ${EndIf}

  StrCpy $BankDir "$APPDATA\${VENDOR}\Crumbler2"
!ifdef VST3_BUNDLE
  StrCpy $Vst3Dir "$COMMONFILES64\VST3"
!endif
!ifdef CLAP64
  StrCpy $Clap64Dir "$COMMONFILES64\CLAP"
!endif
!ifdef CLAP32
  StrCpy $Clap32Dir "$COMMONFILES32\CLAP"
!endif
FunctionEnd

!macro WriteConfig
  WriteRegStr HKLM "${CONFIG_KEY}" "path" $BankDir
!macroend

Section "${PRODUCT}" SecMain
  SetShellVarContext all
  !insertmacro NativeView
  !insertmacro FindKept $INSTDIR $InstKept Install
  !insertmacro FindKept $BankDir $BankKept Bank
  !insertmacro FindKept $Vst32Dir $Vst32Kept Vst32

  SetOutPath $BankDir
  File "${PACKAGE}\Crumbler2.fxb"
  SetOutPath $Vst32Dir
  File "${PACKAGE}\x86\Crumbler2.dll"
  ${If} ${RunningX64}
    !insertmacro FindKept $Vst64Dir $Vst64Kept Vst64
    SetOutPath $Vst64Dir
    File "${PACKAGE}\x64\Crumbler2.dll"
  ${EndIf}
!ifdef VST3_BUNDLE
  ${If} ${RunningX64}
    !insertmacro FindKept $Vst3Dir $Vst3Kept Vst3
    SetOutPath $Vst3Dir
    File /r "${VST3_BUNDLE}"
  ${EndIf}
!endif
!ifdef CLAP64
  ${If} ${RunningX64}
    !insertmacro FindKept $Clap64Dir $Clap64Kept Clap64
    SetOutPath $Clap64Dir
    File "${CLAP64}"
  ${EndIf}
!endif
!ifdef CLAP32
  !insertmacro FindKept $Clap32Dir $Clap32Kept Clap32
  SetOutPath $Clap32Dir
  File "${CLAP32}"
!endif
  !insertmacro ForEachView WriteConfig

  SetOutPath $INSTDIR
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  !insertmacro NativeView
  !insertmacro RecordPlace $INSTDIR $InstKept Install
  !insertmacro RecordPlace $BankDir $BankKept Bank
  !insertmacro RecordPlace $Vst32Dir $Vst32Kept Vst32
  ${If} ${RunningX64}
    !insertmacro RecordPlace $Vst64Dir $Vst64Kept Vst64
!ifdef VST3_BUNDLE
    !insertmacro RecordPlace $Vst3Dir $Vst3Kept Vst3
!endif
!ifdef CLAP64
    !insertmacro RecordPlace $Clap64Dir $Clap64Kept Clap64
!endif
  ${EndIf}
!ifdef CLAP32
  !insertmacro RecordPlace $Clap32Dir $Clap32Kept Clap32
!endif
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://quillmoor.com/plugins/crumbler2"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SecMain} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  SetShellVarContext all
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONINFORMATION "Removing ${PRODUCT} needs an administrator's rights.$\r$\n$\r$\nPlease start the uninstaller again as an administrator." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
FunctionEnd

!macro DeleteConfig
  DeleteRegKey HKLM "${CONFIG_KEY}"
  DeleteRegKey /ifempty HKLM "${VENDOR_KEY}"
!macroend

; Removes FILE from the recorded folder NAME, then the folders made for it.
!macro RemovePlaced NAME FILE
  ClearErrors
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "${NAME}Folder"
  ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "${NAME}Kept"
  ${IfNot} ${Errors}
  ${AndIf} $R0 != ""
    RMDir /r "$R0\${FILE}"
    Delete "$R0\${FILE}"
    Call un.RemoveMadeFolders
  ${EndIf}
!macroend

Section "Uninstall"
  SetShellVarContext all
  !insertmacro NativeView
  !insertmacro RemovePlaced Vst32 "Crumbler2.dll"
  !insertmacro RemovePlaced Vst64 "Crumbler2.dll"
  !insertmacro RemovePlaced Vst3 "Crumbler2.vst3"
  !insertmacro RemovePlaced Clap64 "Crumbler2.clap"
  !insertmacro RemovePlaced Clap32 "Crumbler2.clap"
  !insertmacro RemovePlaced Bank "Crumbler2.fxb"
  !insertmacro RemovePlaced Install "Uninstall.exe"
  !insertmacro ForEachView DeleteConfig
  !insertmacro NativeView
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; This runs from a copy in the temporary folder, so that Uninstall.exe can
  ; go; Windows deletes the copy at the next restart, and its folder with it.
  ${If} $EXEDIR != $INSTDIR
    RMDir /REBOOTOK $EXEDIR
  ${EndIf}
SectionEnd
