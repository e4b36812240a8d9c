# Sources of Widgetry by folder. scripts/check_sources.py fails when a source file under
# widgetry/ is in no list.
set(WIDGETRY_SOURCES
    # Form
    Form/ControlBinder.cpp Form/ControlBinder.h
    Form/DoubleValidator.cpp Form/DoubleValidator.h
    Form/Form.cpp Form/Form.h
    Form/FormField.cpp Form/FormField.h
    Form/FormFieldType.h
    Form/FormWidgetBindable.cpp Form/FormWidgetBindable.h
    Form/GeneralQValidator.cpp Form/GeneralQValidator.h
    Form/InputValidator.cpp Form/InputValidator.h
    Form/IntValueFormBinder.cpp Form/IntValueFormBinder.h
    Form/LocalizedFormFieldData.cpp Form/LocalizedFormFieldData.h
    Form/MultiLangString.cpp Form/MultiLangString.h
    # Form/Row
    Form/Row/BubbleWidget.cpp Form/Row/BubbleWidget.h
    Form/Row/FormLabel.cpp Form/Row/FormLabel.h
    Form/Row/FormRow.cpp Form/Row/FormRow.h
    Form/Row/FormRowContainer.cpp Form/Row/FormRowContainer.h
    # top level
    InputValidatorUtils.cpp InputValidatorUtils.h
    MainWindowTitleManager.cpp MainWindowTitleManager.h
    # Widgets/Button
    Widgets/Button/Button.cpp Widgets/Button/Button.h
    Widgets/Button/ButtonStyle.cpp Widgets/Button/ButtonStyle.h
    Widgets/Button/FlatToolbar.cpp Widgets/Button/FlatToolbar.h
    Widgets/Button/SliderBorder.cpp Widgets/Button/SliderBorder.h
    Widgets/Button/SliderFlatWidget.cpp Widgets/Button/SliderFlatWidget.h
    # Widgets/Calendar
    Widgets/Calendar/CalendarFrame.cpp Widgets/Calendar/CalendarFrame.h
    Widgets/Calendar/CalendarNavigation.cpp Widgets/Calendar/CalendarNavigation.h
    Widgets/Calendar/CalendarWidgetCustom.cpp Widgets/Calendar/CalendarWidgetCustom.h
    Widgets/Calendar/DateEdit.cpp Widgets/Calendar/DateEdit.h
    Widgets/Calendar/DateEditLinePrivate.cpp Widgets/Calendar/DateEditLinePrivate.h
    # Widgets/ColorPicker
    Widgets/ColorPicker/ColorCtrlFrame.cpp Widgets/ColorPicker/ColorCtrlFrame.h
    Widgets/ColorPicker/ColorCustomFile.cpp Widgets/ColorPicker/ColorCustomFile.h
    Widgets/ColorPicker/ColorPickerButton.cpp Widgets/ColorPicker/ColorPickerButton.h
    Widgets/ColorPicker/ColorPreviewWidget.cpp Widgets/ColorPicker/ColorPreviewWidget.h
    Widgets/ColorPicker/CustomSlider.cpp Widgets/ColorPicker/CustomSlider.h
    Widgets/ColorPicker/GrabMouseWidget.cpp Widgets/ColorPicker/GrabMouseWidget.h
    Widgets/ColorPicker/PaletteColorWiget.cpp Widgets/ColorPicker/PaletteColorWiget.h
    Widgets/ColorPicker/TransparencySlider.cpp Widgets/ColorPicker/TransparencySlider.h
    # Widgets/Common
    Widgets/Common/CommonMessages.cpp Widgets/Common/CommonMessages.h
    Widgets/Common/LayoutUtils.cpp Widgets/Common/LayoutUtils.h
    # Widgets/Controls
    Widgets/Controls/CheckBox.cpp Widgets/Controls/CheckBox.h
    Widgets/Controls/DrawGuiElement.cpp Widgets/Controls/DrawGuiElement.h
    Widgets/Controls/GroupBoxExpandable.cpp Widgets/Controls/GroupBoxExpandable.h
    Widgets/Controls/Label.cpp Widgets/Controls/Label.h
    Widgets/Controls/Slider.cpp Widgets/Controls/Slider.h
    Widgets/Controls/SliderSpinBox.cpp Widgets/Controls/SliderSpinBox.h
    Widgets/Controls/SpinBox.cpp Widgets/Controls/SpinBox.h
    Widgets/Controls/TableWidgetCellPixmap.cpp Widgets/Controls/TableWidgetCellPixmap.h
    Widgets/Controls/WidgetryFileResources.cpp Widgets/Controls/WidgetryFileResources.h
    # Widgets/Dashboard
    Widgets/Dashboard/DashBoardGrid.cpp Widgets/Dashboard/DashBoardGrid.h
    Widgets/Dashboard/GridButtonDef.cpp Widgets/Dashboard/GridButtonDef.h
    Widgets/Dashboard/GridLineDef.h
    Widgets/Dashboard/GridSeparatorDef.h
    Widgets/Dashboard/TuileBoardScene.cpp Widgets/Dashboard/TuileBoardScene.h
    Widgets/Dashboard/TuileBoardView.cpp Widgets/Dashboard/TuileBoardView.h
    Widgets/Dashboard/TuileBoardWidget.cpp Widgets/Dashboard/TuileBoardWidget.h
    Widgets/Dashboard/TuileItem.cpp Widgets/Dashboard/TuileItem.h
    Widgets/Dashboard/TuileItemState.h
    Widgets/Dashboard/TuileItemWidget.cpp Widgets/Dashboard/TuileItemWidget.h
    Widgets/Dashboard/TuilePaintingProperties.h
    # Widgets/Dialogs
    Widgets/Dialogs/DialogBase.cpp Widgets/Dialogs/DialogBase.h
    Widgets/Dialogs/MessageBoxZarn.cpp Widgets/Dialogs/MessageBoxZarn.h
    Widgets/Dialogs/WindowSwitcherDialog.cpp Widgets/Dialogs/WindowSwitcherDialog.h
    # Widgets/Frames
    Widgets/Frames/FrameDialogBaseCommon.cpp Widgets/Frames/FrameDialogBaseCommon.h
    Widgets/Frames/FrameDialogMgr.cpp Widgets/Frames/FrameDialogMgr.h
    # Widgets/Layout
    Widgets/Layout/FlowLayout.cpp Widgets/Layout/FlowLayout.h
    Widgets/Layout/FlowLayoutWidget.cpp Widgets/Layout/FlowLayoutWidget.h
    # Widgets/LineEdit/AutoSuggest
    Widgets/LineEdit/AutoSuggest/LineEditAutoSuggest.cpp Widgets/LineEdit/AutoSuggest/LineEditAutoSuggest.h
    Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestThread.cpp Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestThread.h
    Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestWidget.cpp Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestWidget.h
    # Widgets/LineEdit
    Widgets/LineEdit/LineEdit.cpp Widgets/LineEdit/LineEdit.h
    Widgets/LineEdit/PrivateLineEditSearch.cpp Widgets/LineEdit/PrivateLineEditSearch.h
    Widgets/LineEdit/SearchLineEdit.cpp Widgets/LineEdit/SearchLineEdit.h
    Widgets/LineEdit/TextFieldCharacterFilter.cpp Widgets/LineEdit/TextFieldCharacterFilter.h
    # Widgets/Loaders
    Widgets/Loaders/LoaderWidget.cpp Widgets/Loaders/LoaderWidget.h
    Widgets/Loaders/OldLoaderWidget.cpp Widgets/Loaders/OldLoaderWidget.h
    Widgets/Loaders/RemoveableLabel.cpp Widgets/Loaders/RemoveableLabel.h
    Widgets/Loaders/WidgetDisplayResult.cpp Widgets/Loaders/WidgetDisplayResult.h
    # Widgets/Popups
    Widgets/Popups/PanelMessageWidget.cpp Widgets/Popups/PanelMessageWidget.h
    Widgets/Popups/PopupMenu.cpp Widgets/Popups/PopupMenu.h
    Widgets/Popups/PopupPanel.cpp Widgets/Popups/PopupPanel.h
    Widgets/Popups/PopupPlacement_p.cpp Widgets/Popups/PopupPlacement_p.h
    Widgets/Popups/WidgetModalMacFixer.cpp Widgets/Popups/WidgetModalMacFixer.h
    # Widgets/SlidingStackedWidget
    Widgets/SlidingStackedWidget/SlidingStackedWidget.cpp Widgets/SlidingStackedWidget/SlidingStackedWidget.h
    # Widgets/Switch
    Widgets/Switch/ButtonCentralAddItemView.cpp Widgets/Switch/ButtonCentralAddItemView.h
    Widgets/Switch/SwitchButton.cpp Widgets/Switch/SwitchButton.h
    Widgets/Switch/SwitchButton2.cpp Widgets/Switch/SwitchButton2.h
    Widgets/Switch/SwitchPainter.cpp Widgets/Switch/SwitchPainter.h
    # Widgets/ThreadWorker
    Widgets/ThreadWorker/ThreadWorker.cpp Widgets/ThreadWorker/ThreadWorker.h
    Widgets/ThreadWorker/ThreadWorkerDialog.cpp Widgets/ThreadWorker/ThreadWorkerDialog.h
    # Wizard
    Wizard/Wizard.cpp Wizard/Wizard.h
    Wizard/WizardSlide.cpp Wizard/WizardSlide.h
    Wizard/WizardSlideAskInterrupt.cpp Wizard/WizardSlideAskInterrupt.h
    Wizard/WizardSlideError.cpp Wizard/WizardSlideError.h
    Wizard/WizardSlideFinish.cpp Wizard/WizardSlideFinish.h
    Wizard/WizardSlideProgress.cpp Wizard/WizardSlideProgress.h
    # resources/colorpicker
    resources/colorpicker/colorpicker.qrc
    # resources
    resources/controls.qrc
    # resources/widgets2
    resources/widgets2/widgets2.qrc
    # resources/wizard
    resources/wizard/wizard.qrc
    # top level
    widgetry_global.h
)
