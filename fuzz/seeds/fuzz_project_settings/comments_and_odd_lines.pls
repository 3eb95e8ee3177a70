; kept as it stands
no key here
[frame]
projectid = lower case keys 
[Page]
PageMarginLeft01=1e3
PageOrientation01=7
PageMarginTop02=abc
[Page]
PageMarginLeft01=30
