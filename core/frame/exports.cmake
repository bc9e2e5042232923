# The exports of every plug-in, named as a 32-bit stdcall function is: with
# the bytes of its arguments. The .def files of both widths are made from this
# list (cmake/prismo.cmake); an export the frame adds is one line here.
set(PRISMO_EXPORTS
    GetPluginInfo@12
    IsSupported@8
    GetPictureInfo@16
    GetPicture@28
    GetPreview@28
    ConfigurationDlg@8
    GetPluginInfoW@12
    IsSupportedW@8
    GetPictureInfoW@16
    GetPictureW@28
    GetPreviewW@28
)
